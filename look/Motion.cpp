/*
 * Keeps one program-wide switch that scales animation lengths; when on, 2 seconds become 0.4.
 */
#include "look/Motion.h"

namespace hexolo::Motion {

namespace {

bool reduced = false;

}  // namespace

bool Reduced() {
    return reduced;
}

void SetReduced(bool value) {
    reduced = value;
}

float Scale() {
    return reduced ? ReducedScale : 1.f;
}

float Duration(float seconds) {
    return seconds * Scale();
}

}  // namespace hexolo::Motion
