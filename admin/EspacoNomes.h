#pragma once
// The namespace of this folder's code. Inside it, the names of the
// folders it builds on are seen without their namespace; a name that
// two of them define must be written with its own.

namespace janelas {}
namespace Lystra {}
namespace nucleo {}
namespace platform {}
namespace schema {}
namespace shell {}
namespace admin {
using namespace janelas;
using namespace Lystra;
using namespace nucleo;
using namespace platform;
using namespace schema;
using namespace shell;
}
