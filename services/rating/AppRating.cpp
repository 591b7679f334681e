#include "services/rating/AppRating.h"

namespace hexolo {

AppRating* AppRating::Instance = nullptr;

AppRating::AppRating() {
    if (Instance == nullptr) Instance = this;
}

AppRating::~AppRating() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace hexolo
