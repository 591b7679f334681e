/*
 * Builds the shared materials on first use and keeps them.
 */
#include "board/templates/BoardLooks.h"

namespace hexolo {

const BoardLooks& BoardLooks::Get() {
    static const BoardLooks looks;
    return looks;
}

}  // namespace hexolo
