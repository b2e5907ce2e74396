#pragma once
// The namespace of this folder's code. Inside it, the names of the
// folders it builds on are seen without their namespace; a name that
// two of them define must be written with its own.

namespace accounts {}
namespace janelas {}
namespace nucleo {}
namespace orders {}
namespace platform {}
namespace schema {}
namespace shell {}
namespace checkout {
using namespace accounts;
using namespace janelas;
using namespace nucleo;
using namespace orders;
using namespace platform;
using namespace schema;
using namespace shell;
}
