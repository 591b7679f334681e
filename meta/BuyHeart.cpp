/*
 * The first BuyHeart built claims Instance, and its destructor clears it again.
 */
#include "meta/BuyHeart.h"

namespace hexolo {

BuyHeart* BuyHeart::Instance = nullptr;

BuyHeart::BuyHeart() {
    if (Instance == nullptr) Instance = this;
}

BuyHeart::~BuyHeart() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace hexolo
