/*
 * Colours one part of a picture over time, turning seconds of drawing into points spent, fill
 * shown and pen movement. Setup derives the timing from the part's data, and SetDraw restores the
 * state that matches the points already spent. While DrawController keeps IsMove set, Update
 * passes scaled time to Draw. There TimePlusPoint counts towards the next point, TimePlusTotal
 * drives the fill, and Index with TimePlus places the pen, so a jump in progress must set them all
 * together.
 */
#include "meta/drawing/ItemDraw.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/drawing/DrawController.h"
#include "meta/drawing/DrawPen.h"
#include "meta/drawing/PictureDraw.h"
#include "meta/drawing/PictureView.h"
#include "meta/home/HomeController.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"

namespace hexolo {

namespace {

int32_t Pencils() {
    return CurrencyManager::Instance != nullptr ? CurrencyManager::Instance->PencilCollect : 0;
}

}  // namespace

void ItemDraw::Setup(const ItemData& data) {
    PointShowDrawPercent = data.PointShowDrawPercent;
    TotalPoint = std::max(0, data.TotalPoint);
    CheckPoint = data.CheckPoint;
    TimeFinish = std::max(0.f, data.TimeFinish);
    // Points always take some drawing, so that they can be spent.
    if (TotalPoint > 0 && TimeFinish <= 0) TimeFinish = DefaultTimePerPoint * TotalPoint;
    ListPoint.clear();
    for (size_t i = 0; i < data.ListPoint.size(); ++i)
        ListPoint.push_back({static_cast<int32_t>(i), data.ListPoint[i]});
    // A part without points or without a path is complete from the start; nothing divides
    // by its count.
    TimePerPoint = TotalPoint > 0 ? TimeFinish / static_cast<float>(TotalPoint) : 0;
    // Path points come in pairs, one pair for each line: 8 points over 4 seconds make 4 lines of 1
    // second each.
    TimePerFloor =
        ListPoint.size() >= 2 ? TimeFinish / static_cast<float>(ListPoint.size()) * 2 : 0;
    ResetDraw();
}

int32_t ItemDraw::PointsDone(int32_t currentPoint) const {
    // CheckPoint is the picture's total at the part's end. With CheckPoint 25 and TotalPoint 10, a
    // total of 18 means 3 points done here; totals below 15 give 0 and those above 25 give 10.
    return std::clamp(currentPoint + TotalPoint - CheckPoint, 0, TotalPoint);
}

void ItemDraw::PlacePen(float time) {
    Index = 0;
    float b = std::max(0.f, time);
    const auto size = static_cast<int32_t>(ListPoint.size());
    // With 1 second a line, a time of 2.5 leaves Index 4 and TimePlus 0.5. The size check holds
    // Index on the last line, and a zero line time skips the loop, which would otherwise not use
    // up any time.
    while (TimePerFloor > 0 && b > TimePerFloor && Index + 2 < size) {
        b -= TimePerFloor;
        Index += 2;
    }
    TimePlus = b;
}

void ItemDraw::ShowFill() {
    if (ImageFill == nullptr) return;
    // Complete is asked first, which keeps a part with no drawing time away from the division.
    ImageFill->FillAmount = Complete() ? 1.f : std::clamp(TimePlusTotal / TimeFinish, 0.f, 1.f);
}

void ItemDraw::ResetDraw() {
    IsMove = false;
    TimePlusPoint = 0;
    TimePlusTotal = Empty() ? TimeFinish : 0;
    PlacePen(0);
    ShowFill();
}

void ItemDraw::DoneDraw() {
    IsMove = false;
    TimePlusPoint = 0;
    TimePlusTotal = TimeFinish;
    PlacePen(TimeFinish);
    ShowFill();
}

void ItemDraw::SetDraw(bool onDrawScreen, int32_t currentPoint) {
    // An empty part leaves before TotalPoint is used as a divisor, and it does not move the
    // percent tag.
    if (Empty()) return DoneDraw();
    IsMove = false;
    const int32_t a = PointsDone(currentPoint);
    TimePlusPoint = 0;
    // With 3 of 10 points done in a 4-second part, drawing resumes at 1.2 seconds.
    TimePlusTotal = TimeFinish * static_cast<float>(a) / static_cast<float>(TotalPoint);
    PlacePen(TimePlusTotal);
    ShowFill();
    if (onDrawScreen) {
        if (const DrawController* draw = DrawController::Instance)
            ShowPercent(draw->CountFill, draw->TextCountFill, a);
    } else if (const HomeController* home = HomeController::Instance) {
        ShowPercent(home->CountFill, home->TextCountFill, a);
    }
}

void ItemDraw::ShowPercent(Object* tag, Text* label, int32_t points) const {
    if (Picture != nullptr && tag != nullptr)
        PictureView::Place(tag, Picture->Art, PointShowDrawPercent);
    if (label != nullptr && TotalPoint > 0)
        label->SetText(std::to_string(static_cast<int64_t>(points) * 100 / TotalPoint) + "%");
}

PicturePoint ItemDraw::PenPoint() const {
    if (ListPoint.size() < 2) return {};
    const size_t i = static_cast<size_t>(
        std::clamp<int32_t>(Index, 0, static_cast<int32_t>(ListPoint.size()) - 2));
    const float t = TimePerFloor > 0 ? std::clamp(TimePlus / TimePerFloor, 0.f, 1.f) : 1.f;
    // Alternate lines run back the other way.
    const PicturePoint from = ListPoint[i % 4 == 0 ? i : i + 1].Position;
    const PicturePoint to = ListPoint[i % 4 == 0 ? i + 1 : i].Position;
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

void ItemDraw::Update(float dt) {
    DrawController* draw = DrawController::Instance;
    // Draw relies on these checks for its pointers. A zero TimePerPoint would let a single frame
    // spend all the part's remaining points.
    if (!IsMove || draw == nullptr || Picture == nullptr || TimePerPoint <= 0 || Pencils() <= 0)
        return;
    Draw(dt * draw->TimeScale);
}

void ItemDraw::Draw(float step) {
    DrawController& draw = *DrawController::Instance;
    PictureDraw& picture = *Picture;
    const auto spend = [&] {
        // This raises the points of the controller's Picture, while the loops read the part's own;
        // the two must be the same picture or pencils go without progress.
        draw.UsedPencilCollect();
        ShowPercent(draw.CountFill, draw.TextCountFill, PointsDone(picture.CurrentPoint));
    };

    // Points: one for every TimePerPoint of drawing, while pencils last and the part has any.
    TimePlusPoint += step;
    // A long frame can pay several points: at 0.4 seconds a point, a step of 1 second spends 2 and
    // carries 0.2 over.
    while (TimePlusPoint >= TimePerPoint && picture.CurrentPoint < CheckPoint && Pencils() > 0) {
        TimePlusPoint -= TimePerPoint;
        spend();
    }
    if (picture.CurrentPoint >= CheckPoint) TimePlusPoint = 0;

    // The pen runs along its line; at the end of a line it takes the next one back.
    TimePlus += step;
    TimePlusTotal += step;
    const auto size = static_cast<int32_t>(ListPoint.size());
    while (TimePerFloor > 0 && TimePlus >= TimePerFloor) {
        if (Index + 2 >= size) {  // the last line is drawn: so is the part
            TimePlus = TimePerFloor;
            // Set exactly, because summed steps may fall slightly short of TimeFinish.
            TimePlusTotal = TimeFinish;
            break;
        }
        TimePlus -= TimePerFloor;
        Index += 2;
    }

    if (TimePlusTotal >= TimeFinish) {
        // The part's last points are paid as it ends, so rounding never leaves one behind.
        while (picture.CurrentPoint < CheckPoint && Pencils() > 0) spend();
    }
    const bool paid = picture.CurrentPoint >= CheckPoint;
    if (!paid && Pencils() <= 0) {
        // Out of pencils: what is coloured is what was paid for.
        const float paidTime = TimePerPoint * static_cast<float>(PointsDone(picture.CurrentPoint));
        // At 0.4 seconds a point, 3 paid points allow 1.2 seconds, so a fill that had run to 1.5
        // drops back.
        TimePlusTotal = std::min(TimePlusTotal, paidTime);
        TimePlusPoint = 0;
        PlacePen(TimePlusTotal);
    }
    // Comes after the step back, so the tip matches the paid fill.
    if (draw.Pen != nullptr && ListPoint.size() >= 2) draw.Pen->MoveTo(PenPoint());

    if (paid && TimePlusTotal >= TimeFinish) {
        // Clears IsMove, after which the controller's next update can choose the following part.
        DoneDraw();
        if (SettingController::Instance != nullptr) SettingController::Instance->Haptic();
        if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundFinishDraw();
        draw.PlayPartDone(picture.Art, PointShowDrawPercent);
        return;
    }
    ShowFill();
}

}  // namespace hexolo
