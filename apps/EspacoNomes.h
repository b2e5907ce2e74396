#pragma once
// The namespace of this folder's code. Inside it, the names of the
// folders it builds on are seen without their namespace; a name that
// two of them define must be written with its own.

namespace accounts {}
namespace admin {}
namespace busca {}
namespace checkout {}
namespace delivery {}
namespace nucleo {}
namespace ordercard {}
namespace orderdesk {}
namespace orders {}
namespace platform {}
namespace pos {}
namespace products {}
namespace registers {}
namespace schema {}
namespace shell {}
namespace updater {}
namespace visits {}
namespace apps {
using namespace accounts;
using namespace admin;
using namespace busca;
using namespace checkout;
using namespace delivery;
using namespace nucleo;
using namespace ordercard;
using namespace orderdesk;
using namespace orders;
using namespace platform;
using namespace pos;
using namespace products;
using namespace registers;
using namespace schema;
using namespace shell;
using namespace updater;
using namespace visits;
}
