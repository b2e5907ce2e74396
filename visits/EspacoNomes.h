#pragma once
// The namespace of this folder's code. Inside it, the names of the
// folders it builds on are seen without their namespace; a name that
// two of them define must be written with its own.

namespace checkout {}
namespace janelas {}
namespace nucleo {}
namespace orders {}
namespace platform {}
namespace printing {}
namespace registers {}
namespace schema {}
namespace shell {}
namespace visits {
using namespace checkout;
using namespace janelas;
using namespace nucleo;
using namespace orders;
using namespace platform;
using namespace printing;
using namespace registers;
using namespace schema;
using namespace shell;
}
