/*
 * Runs a tile's looks and its queue of moves. AddAction appends to ListAction, and Update takes
 * one move at a time: BeginNextAction prepares it, its delay runs down, then Advance moves the
 * tile until the time is up. CurrentAction, TimeMove and TimeEnd carry the running move from frame
 * to frame. When the tile goes inactive it reports to the board host, which may then reuse it.
 */
#include "board/CellHexa.h"

#include "board/BoardHost.h"
#include "board/Materials.h"
#include "engine/anim/Ease.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace hexolo {

void CellHexa::Show(const Materials& mats) {
    Owner().SetActive(true);
    SetMaterial(mats);
}

void CellHexa::SetMaterial(const Materials& mats) {
    if (Mesh != nullptr) Mesh->SetMaterials(mats.list, Materials::kTileSlots);
}

void CellHexa::SetData(int32_t color, int32_t indexInLane) {
    ColorId = color;
    IndexInLane = indexInLane;
}

void CellHexa::Hide() {
    Owner().SetActive(false);
}

void CellHexa::OnDisable() {
    // Tiles can go inactive with no host set, so the pointer is tested first.
    if (BoardHost::Instance != nullptr) BoardHost::Instance->TileWentInactive(*this);
}

void CellHexa::AddAction(const ActionCellHexa& action) {
    ListAction.push_back(action);
}

// Drops the running move as well as the queued ones, leaving the tile where it stands. The pool
// calls this on reuse so that no move from the last stack carries on.
void CellHexa::ClearActions() {
    ListAction.clear();
    actionCellHexas.clear();
    CurrentAction.reset();
    TimeMove = 0;
    TimeEnd = 0;
}

float CellHexa::GetTimeMove() const {
    // The delay part shrinks as it runs down, but the move's own duration counts in full until the
    // move ends.
    return CurrentAction ? CurrentAction->GetTotalTime() : 0.f;
}

float CellHexa::GetPendingTime() const {
    float pending = GetTimeMove();
    for (const ActionCellHexa& action : ListAction) pending += action.GetTotalTime();
    return pending;
}

void CellHexa::Update(float dt) {
    if (!CurrentAction && !ListAction.empty()) BeginNextAction();
    if (!CurrentAction) return;

    if (CurrentAction->TimeDelay > 0) {
        CurrentAction->TimeDelay -= dt;
        if (CurrentAction->TimeDelay <= 0) {
            // The frame overshot the delay; the move gets that time back.
            TimeEnd -= CurrentAction->TimeDelay;
            if (CurrentAction->Action == ActionType::MoveLaneToLane && BoardHost::Instance)
                BoardHost::Instance->PlaySoundKetHop();
        }
        return;
    }
    if (Advance(dt)) CurrentAction.reset();
}

void CellHexa::BeginNextAction() {
    // Taken before the pop, so this copy still includes the move about to start.
    actionCellHexas.assign(ListAction.begin(), ListAction.end());
    CurrentAction = ListAction.front();
    ListAction.pop_front();
    TimeMove = 0;
    TimeEnd = ActionCellHexa::Duration(CurrentAction->Action);

    ActionCellHexa& action = *CurrentAction;
    Object& self = Owner();
    Object* oldParent = action.OldParent.Get();
    Object* newParent = action.NewParent.Get();
    // A holder destroyed since the move was queued (its board rebuilt): the move has no place.
    const bool holderGone =
        (action.Action == ActionType::MoveFromBottomToLane && newParent == nullptr) ||
        (action.Action == ActionType::MoveLaneToLane &&
         (oldParent == nullptr || newParent == nullptr));
    // The next queued move gets its turn on the next Update. MoveToFree is not dropped here:
    // without a holder it still deactivates the tile.
    if (holderGone) {
        CurrentAction.reset();
        return;
    }
    switch (action.Action) {
        case ActionType::MoveFromBottomToLane:
            // A lifted stack's holder is scaled up: the tile lands at the size it rests at.
            restScale_ = self.LocalScale();
            // Start arrives as a world position and is rewritten as a local one under the new
            // holder, because Advance blends local positions. The scale is read again after the
            // change of parent, to give the size the blend starts from.
            self.SetParent(newParent, true);
            self.SetPosition(action.Start);
            action.Start = self.LocalPosition();
            startScale_ = self.LocalScale();
            break;
        case ActionType::MoveLaneToLane: {
            // Start is local to the old holder, so the tile is first put back there and then
            // handed to the new holder, which gives the same point in the new holder's space.
            self.SetParent(oldParent, false);
            self.SetLocalPosition(action.Start);
            self.SetParent(newParent, true);
            action.Start = self.LocalPosition();
            // The curve's middle control point, shifted by ArcHeight along negative z. A quadratic
            // curve only goes halfway to it, so the tile rises by half of ArcHeight above the
            // straight path at mid-flight.
            TrungGian = (action.Start + action.End) * 0.5f + Vec3(0, 0, -ArcHeight);
            Vec3 dir;
            {
                const Vec3 delta = newParent->Position() - oldParent->Position();
                // Holders at practically the same spot give no direction to normalize; Advance
                // skips the turn when the axis is zero.
                if (delta.Length() >= 1e-5f) dir = delta.Normalized();
            }
            axis = Cross(dir, Vec3::Forward());
            break;
        }
        case ActionType::MoveToFree:
        case ActionType::SpawnFromBottom:
            break;
    }
}

bool CellHexa::Advance(float dt) {
    ActionCellHexa& action = *CurrentAction;
    Object& self = Owner();
    // A move with no duration counts as complete at once, which also avoids dividing by zero.
    const float before = TimeEnd > 0 ? Clamp01(TimeMove / TimeEnd) : 1.f;
    TimeMove += dt;
    const float t = TimeEnd > 0 ? Clamp01(TimeMove / TimeEnd) : 1.f;
    switch (action.Action) {
        case ActionType::MoveFromBottomToLane: {
            // Thrown from the finger, slowing as it settles.
            const float e = ApplyEase(Ease::OutCubic, t);
            self.SetLocalPosition(Lerp(action.Start, action.End, e));
            self.SetLocalScale(Lerp(startScale_, restScale_, e));
            return TimeMove >= TimeEnd;
        }
        case ActionType::MoveLaneToLane:
            // A flip that gathers speed and slows into its landing, turning in step with it.
            self.SetLocalPosition(QuadraticBezier(action.Start, TrungGian, action.End,
                                                  ApplyEase(Ease::InOutSine, t)));
            // Each frame turns the tile by the difference between two eased values, so the steps
            // add up to 180 degrees at any frame rate: going from t = 0 to 0.5 turns it 90, and
            // the rest of the flight the other 90.
            if (axis.SqrLength() > 0 && TimeEnd > 0)
                self.Rotate(
                    axis,
                    180.f * (ApplyEase(Ease::InOutSine, t) - ApplyEase(Ease::InOutSine, before)),
                    Space::World);
            if (TimeMove >= TimeEnd) {
                // The flip leaves the tile half a turn from where it began, so the resting
                // rotation is set again, which also clears rounding errors from the small steps.
                self.SetLocalEulerAngles(RestRotation);
                return true;
            }
            return false;
        case ActionType::MoveToFree:
            // The tile stays where it is until the time has passed, then is parked in one step.
            if (TimeMove < TimeEnd) return false;
            {
                // The action ends before the tile goes idle, so the pool hands out an idle tile.
                Object* park = action.NewParent.Get();
                // The holder is fetched first because action refers into CurrentAction, which this
                // empties.
                CurrentAction.reset();
                if (park != nullptr) self.SetParent(park, true);
                self.SetActive(false);
            }
            // The move has already been cleared above, so Update has nothing left to reset.
            return false;
        case ActionType::SpawnFromBottom:
            return false;
    }
    return false;
}

}  // namespace hexolo
