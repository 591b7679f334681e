/*
 * Switches marks only when the cover's state flips; a missing cover counts as away, so marks show.
 */
#include "board/CoveredMarks.h"

#include "engine/core/Object.h"

namespace hexolo {

void CoveredMarks::Update(float) {
    const bool show = Cover == nullptr || !Cover->ActiveSelf();
    if (show == shown_) return;
    shown_ = show;
    for (Object* mark : Marks)
        if (mark != nullptr) mark->SetActive(show);
}

}  // namespace hexolo
