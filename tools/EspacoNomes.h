#pragma once
// The namespace of this folder's code. Inside it, the names of the
// folders it builds on are seen without their namespace; a name that
// two of them define must be written with its own.

namespace nucleo {}
namespace platform {}
namespace schema {}
namespace updater {}
namespace tools {
using namespace nucleo;
using namespace platform;
using namespace schema;
using namespace updater;
}
