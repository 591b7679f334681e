#include "play/merge/MergeResolver.h"

#include <algorithm>

#include "board/CellLane.h"

namespace hexolo {

namespace {

bool HasRuns(const CellLane* c) {
    return c != nullptr && !c->DataCell.empty();
}

int32_t Runs(const CellLane* c) {
    return static_cast<int32_t>(c->DataCell.size());
}

bool Contains(const std::vector<CellLane*>& v, const CellLane* c) {
    return std::find(v.begin(), v.end(), c) != v.end();
}

// Delay step after moving a run of n tiles: the flip plus the stagger of the others.
float MoveStep(int32_t n) {
    return 0.5f + 0.1f * static_cast<float>(n - 1);
}

}  // namespace

bool MergeResolver::CheckCellHaveSimilar(const CellLane* Cell1, const CellLane* Cell2) {
    if (Cell1 == nullptr || Cell2 == nullptr) return false;
    if (Cell2->CountWood != 0 || Cell2->CountIce != 0 || Cell2->CountLock != 0) return false;
    if (!HasRuns(Cell1) || !HasRuns(Cell2)) return false;
    return Cell1->DataCell.back().ColorId == Cell2->DataCell.back().ColorId;
}

std::vector<CellLane*> MergeResolver::GetNearCellSimilar(CellLane* Cell) const {
    std::vector<CellLane*> out;
    for (CellLane* n : GetNeighbourCells(context_->Board(), *Cell))
        if (CheckCellHaveSimilar(Cell, n)) out.push_back(n);
    return out;
}

std::vector<CellLane*> MergeResolver::GetNearCellIce(CellLane* Cell) const {
    std::vector<CellLane*> out;
    for (CellLane* n : GetNeighbourCells(context_->Board(), *Cell))
        if (n->TypeLane == TypeLane::ICE) out.push_back(n);
    return out;
}

std::vector<CellLane*> MergeResolver::GetNearCellWood(CellLane* Cell) const {
    std::vector<CellLane*> out;
    for (CellLane* n : GetNeighbourCells(context_->Board(), *Cell))
        if (n->TypeLane == TypeLane::WOOD) out.push_back(n);
    return out;
}

std::vector<CellLane*> MergeResolver::Group(CellLane* cell) const {
    std::vector<CellLane*> g = GetNearCellSimilar(cell);
    g.push_back(cell);
    return g;
}

void MergeResolver::MoveData(CellLane* Cell1, CellLane* Cell2) {
    Cell1->AddHexaTop(Cell2);
    Cell2->RemoveDataHexaTop();
}

int32_t MergeResolver::FindCell(const std::vector<CellLane*>& ListCell, int32_t Depth) {
    return Search(ListCell, Depth);
}

int32_t MergeResolver::Search(const std::vector<CellLane*>& list, int32_t depth) {
    CountStack += 1;
    if (CountStack >= SearchBudget || list.size() < 2) return 0;
    const auto size = static_cast<int32_t>(list.size());
    int32_t v = 0;
    std::vector<HistoryData> records;
    for (size_t t = 0; t < list.size(); ++t) {
        CellLane* r = list[t];
        records.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            if (i == t) continue;
            records.emplace_back(list[i], r, list[i]->DataCell.back());
            MoveData(r, list[i]);
        }
        v = size - 1;
        if (r->DataCell.back().CountColor >= ClearCount) {
            records.emplace_back(r, r, r->DataCell.back());
            r->RemoveDataHexaTop();
            v = size;
        }
        for (CellLane* member : list) {
            std::vector<CellLane*> g = Group(member);
            int32_t b = g.size() < 2 ? v : v + Search(g, depth + 1);
            if (depth == 0) {
                if (b > MaxValueCell) {
                    MaxValueCell = b;
                    CellFound = {r};
                } else if (b == MaxValueCell && !Contains(CellFound, r)) {
                    CellFound.push_back(r);
                }
            }
        }
        for (auto it = records.rbegin(); it != records.rend(); ++it) BackData(*it);
    }
    return v;
}

CellLane* MergeResolver::ChooseReceiver(const std::vector<CellLane*>& group, int32_t& value) {
    CellLane* c = group.back();
    value = 0;
    if (context_->AlgorithmType() != 0) {
        CellLane* best = c;
        for (size_t i = 0; i + 1 < group.size(); ++i)
            if (Runs(group[i]) < Runs(best)) best = group[i];
        return best;
    }
    CellFound.clear();
    CountStack = 0;
    MaxValueCell = -1;
    value = Search(group, 0);
    if (CellFound.empty()) return c;
    CellLane* best = Contains(CellFound, c) ? c : CellFound.front();
    for (CellLane* e : CellFound)
        if (Runs(e) < Runs(best)) best = e;
    return best;
}

bool MergeResolver::Adjacent(const CellLane* a, const CellLane* b) const {
    for (const auto& [dr, dc] : NeighbourOffsetsFor(a->y))
        if (a->x + dr == b->x && a->y + dc == b->y) return true;
    return false;
}

void MergeResolver::Enqueue(std::deque<CellLane*>& queue, CellLane* c,
                            const std::vector<CellLane*>& group) {
    if (HasRuns(c)) queue.push_back(c);
    for (CellLane* m : group)
        if (HasRuns(m)) queue.push_back(m);
}

void MergeResolver::MergeOnto(CellLane* receiver, CellLane* from) {
    if (preview_) {
        HistoryMoveTest.emplace_back(from, receiver, from->DataCell.back());
        MoveData(receiver, from);
        return;
    }
    int32_t n = from->DataCell.back().CountColor;
    MoveData(receiver, from);
    receiver->MoveHexaTop(from, TimeDelay);
    TimeDelay += MoveStep(n);
}

void MergeResolver::MergeGroup(const std::vector<CellLane*>& group, CellLane* r) {
    // Members that do not touch the receiver go through the bridge, the placed cell, which
    // touches every member.
    std::vector<CellLane*> far;
    for (CellLane* m : group)
        if (m != r && !Adjacent(m, r)) far.push_back(m);
    CellLane* bridge = nullptr;
    for (CellLane* m : group)
        if (m != r && !Contains(far, m)) bridge = m;
    if (far.empty() || bridge == nullptr) {
        for (CellLane* m : group)
            if (m != r) MergeOnto(r, m);
        return;
    }
    for (CellLane* f : far) MergeOnto(bridge, f);
    MergeOnto(r, bridge);
}

int32_t MergeResolver::Resolve(std::deque<CellLane*>& queue) {
    int32_t result = 0;
    for (;;) {
        while (!queue.empty()) {
            if (preview_) {
                if (CountQueue > PreviewGuard) {
                    queue.clear();
                    break;
                }
                CountQueue += 1;
            }
            CellLane* c = queue.front();
            queue.pop_front();
            if (!HasRuns(c)) continue;
            std::vector<CellLane*> group = Group(c);
            if (group.size() < 2) continue;
            int32_t value = 0;
            CellLane* r = ChooseReceiver(group, value);
            result += value;
            MergeGroup(group, r);
            Enqueue(queue, c, group);
        }
        if (ClearPass(queue)) return 1;
        if (queue.empty()) return result;
    }
}

int32_t MergeResolver::CheckCellNear() {
    preview_ = false;
    const int32_t result = Resolve(QueueCellCheck);
    TimeDelay = 0;
    return result;
}

int32_t MergeResolver::CheckCellNearTest() {
    preview_ = true;
    CountQueue = 0;
    const int32_t result = Resolve(QueueCellCheckTest);
    preview_ = false;
    return result;
}

void MergeResolver::ClearTop(CellLane* cell) {
    const DataHexa top = cell->DataCell.back();
    if (preview_) {
        HistoryMoveTest.emplace_back(cell, cell, top);
        LaneEat.push_back(cell);
        ColorEat.push_back(top.ColorId);
    } else {
        context_->SetScore(top.CountColor);
        cell->MoveObjectHexaToFree(static_cast<int32_t>(cell->DataCell.size()) - 1, top.ColorId,
                                   TimeDelay);
    }
    cell->RemoveDataHexaTop();
}

void MergeResolver::CrackNeighbours(CellLane* cell, std::deque<CellLane*>& queue) {
    // Live, the cells change their covers too; a preview changes the state on the data only,
    // recorded for the undo, in the same steps.
    if (context_->CountIce() > 0) {
        for (CellLane* ice : GetNearCellIce(cell)) {
            if (!preview_) {
                ice->UnlockIce(TimeDelay);
            } else if (ice->CountIce > 0) {
                HistoryMoveTest.emplace_back(ice, ice, HistoryData::EncodeIce(ice->CountIce));
                ice->CountIce -= 1;
                if (ice->CountIce == 0) ice->TypeLane = TypeLane::DEFAULT;
            }
            if (ice->CountIce == 0 && HasRuns(ice)) queue.push_back(ice);
        }
    }
    if (context_->CountWood() > 0) {
        for (CellLane* wood : GetNearCellWood(cell)) {
            if (!preview_) {
                wood->UnlockWood(TimeDelay);
            } else if (wood->CountWood > 0) {
                HistoryMoveTest.emplace_back(wood, wood, HistoryData::EncodeWood(wood->CountWood));
                wood->CountWood -= 1;
                if (wood->CountWood == 0) wood->TypeLane = TypeLane::DEFAULT;
            }
        }
    }
}

bool MergeResolver::ClearPass(std::deque<CellLane*>& queue) {
    for (const auto& row : context_->Board()) {
        for (CellLane* cell : row) {
            if (!HasRuns(cell) || cell->DataCell.back().CountColor < ClearCount) continue;
            ClearTop(cell);
            if (preview_ && context_->CurrentScore() >= context_->TargetScore()) return true;
            if (HasRuns(cell)) queue.push_back(cell);
            CrackNeighbours(cell, queue);
        }
    }
    return false;
}

void MergeResolver::UndoPreview() {
    while (!HistoryMoveTest.empty()) {
        BackData(HistoryMoveTest.back());
        HistoryMoveTest.pop_back();
    }
}

void MergeResolver::ForgetBoard() {
    QueueCellCheck.clear();
    CellFound.clear();
    QueueCellCheckTest.clear();
    HistoryMoveTest.clear();
    LaneEat.clear();
    ColorEat.clear();
    CountQueue = 0;
}

}  // namespace hexolo
