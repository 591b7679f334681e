#include "net/NetHost.h"

namespace hexolo {

NetHost* NetHost::Instance = nullptr;

}  // namespace hexolo
