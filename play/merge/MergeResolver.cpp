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
    return Search(ListCell, Depth, SearchBudget);
}

int32_t MergeResolver::FindCellInDrag(const std::vector<CellLane*>& ListCell, int32_t Depth) {
    return Search(ListCell, Depth, PreviewSearchBudget);
}

int32_t MergeResolver::Search(const std::vector<CellLane*>& list, int32_t depth, int32_t budget) {
    CountStack += 1;
    if (CountStack >= budget || list.size() < 2) return 0;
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
            int32_t b = g.size() < 2 ? v : v + Search(g, depth + 1, budget);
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

CellLane* MergeResolver::ChooseReceiver(const std::vector<CellLane*>& group, bool preview,
                                        int32_t& value) {
    CellLane* c = group.back();
    value = 0;
    if (!preview && context_->AlgorithmType() != 0) {
        CellLane* best = c;
        for (size_t i = 0; i + 1 < group.size(); ++i)
            if (Runs(group[i]) < Runs(best)) best = group[i];
        return best;
    }
    CellFound.clear();
    CountStack = 0;
    MaxValueCell = -1;
    value = Search(group, 0, preview ? PreviewSearchBudget : SearchBudget);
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
    int32_t n = from->DataCell.back().CountColor;
    MoveData(receiver, from);
    receiver->MoveHexaTop(from, TimeDelay);
    TimeDelay += MoveStep(n);
}

int32_t MergeResolver::CheckCellNear() {
    int32_t result = 0;
    for (;;) {
        while (!QueueCellCheck.empty()) {
            CellLane* c = QueueCellCheck.front();
            QueueCellCheck.pop_front();
            if (!HasRuns(c)) continue;
            std::vector<CellLane*> group = Group(c);
            if (group.size() < 2) continue;
            int32_t value = 0;
            CellLane* r = ChooseReceiver(group, false, value);
            result += value;
            // Members that do not touch the receiver go through the bridge, the placed cell,
            // which touches every member.
            std::vector<CellLane*> far;
            for (CellLane* m : group)
                if (m != r && !Adjacent(m, r)) far.push_back(m);
            CellLane* bridge = nullptr;
            for (CellLane* m : group)
                if (m != r && !Contains(far, m)) bridge = m;
            if (far.empty() || bridge == nullptr) {
                for (CellLane* m : group)
                    if (m != r) MergeOnto(r, m);
            } else {
                for (CellLane* f : far) MergeOnto(bridge, f);
                MergeOnto(r, bridge);
            }
            Enqueue(QueueCellCheck, c, group);
        }
        ClearPass();
        if (QueueCellCheck.empty()) break;
    }
    TimeDelay = 0;
    return result;
}

void MergeResolver::ClearPass() {
    for (const auto& row : context_->Board()) {
        for (CellLane* cell : row) {
            if (!HasRuns(cell) || cell->DataCell.back().CountColor < ClearCount) continue;
            const DataHexa top = cell->DataCell.back();
            context_->SetScore(top.CountColor);
            cell->MoveObjectHexaToFree(static_cast<int32_t>(cell->DataCell.size()) - 1, top.ColorId,
                                       TimeDelay);
            cell->RemoveDataHexaTop();
            if (HasRuns(cell)) QueueCellCheck.push_back(cell);
            if (context_->CountIce() > 0) {
                for (CellLane* ice : GetNearCellIce(cell)) {
                    ice->UnlockIce(TimeDelay);
                    if (ice->CountIce == 0 && HasRuns(ice)) QueueCellCheck.push_back(ice);
                }
            }
            if (context_->CountWood() > 0)
                for (CellLane* wood : GetNearCellWood(cell)) wood->UnlockWood(TimeDelay);
        }
    }
}

int32_t MergeResolver::CheckCellNearTest() {
    CountQueue = 0;
    int32_t result = 0;
    for (;;) {
        while (!QueueCellCheckTest.empty()) {
            if (CountQueue > PreviewGuard) {
                QueueCellCheckTest.clear();
                break;
            }
            CountQueue += 1;
            CellLane* c = QueueCellCheckTest.front();
            QueueCellCheckTest.pop_front();
            if (!HasRuns(c)) continue;
            std::vector<CellLane*> group = Group(c);
            if (group.size() < 2) continue;
            int32_t value = 0;
            CellLane* r = ChooseReceiver(group, true, value);
            result += value;
            for (CellLane* m : group) {
                if (m == r) continue;
                HistoryMoveTest.emplace_back(m, r, m->DataCell.back());
                MoveData(r, m);
            }
            Enqueue(QueueCellCheckTest, c, group);
        }
        if (PreviewClearPass()) return 1;
        if (QueueCellCheckTest.empty()) return result;
    }
}

bool MergeResolver::PreviewClearPass() {
    for (const auto& row : context_->Board()) {
        for (CellLane* cell : row) {
            if (!HasRuns(cell) || cell->DataCell.back().CountColor < ClearCount) continue;
            const DataHexa top = cell->DataCell.back();
            HistoryMoveTest.emplace_back(cell, cell, top);
            LaneEat.push_back(cell);
            ColorEat.push_back(top.ColorId);
            cell->RemoveDataHexaTop();
            if (context_->CurrentScore() >= context_->TargetScore()) return true;
            if (HasRuns(cell)) QueueCellCheckTest.push_back(cell);
            // Obstacles change state on the data only; the undo gives it back, and the cells'
            // covers and plates are never touched by a preview.
            if (context_->CountIce() > 0) {
                for (CellLane* ice : GetNearCellIce(cell)) {
                    HistoryMoveTest.emplace_back(ice, ice, HistoryData::EncodeIce(ice->CountIce));
                    ice->CountIce -= 1;
                    if (ice->CountIce <= 0) {
                        ice->TypeLane = TypeLane::DEFAULT;
                        if (HasRuns(ice)) QueueCellCheckTest.push_back(ice);
                    }
                }
            }
            if (context_->CountWood() > 0) {
                for (CellLane* wood : GetNearCellWood(cell)) {
                    HistoryMoveTest.emplace_back(wood, wood,
                                                 HistoryData::EncodeWood(wood->CountWood));
                    wood->CountWood -= 1;
                    if (wood->CountWood <= 0) wood->TypeLane = TypeLane::DEFAULT;
                }
            }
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
