/*
 * Defines the shared host pointer, which starts out null.
 */
#include "board/BoardHost.h"

namespace hexolo {

BoardHost* BoardHost::Instance = nullptr;

}  // namespace hexolo
