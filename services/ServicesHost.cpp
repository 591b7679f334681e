/*
 * Defines the shared host pointer, null until something sets it.
 */
#include "services/ServicesHost.h"

namespace hexolo {

ServicesHost* ServicesHost::Instance = nullptr;

}  // namespace hexolo
