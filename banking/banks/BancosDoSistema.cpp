/*
 * Fills the shared bank registry with the built-in bank classes, each under its class name as
 * text, and then adds the slip box formatters to the same registry. The work runs once per
 * process, however many threads ask for it.
 */
#include "../BankRegistry.h"
#include "../slips/boxes/FormatarBoleto.h"

#include "TbqBanco001.h"
#include "TbqBanco004.h"
#include "TbqBanco021.h"
#include "TbqBanco033.h"
#include "TbqBanco094.h"
#include "TbqBanco104.h"
#include "TbqBanco212.h"
#include "TbqBanco224.h"
#include "TbqBanco237.h"
#include "TbqBanco246.h"
#include "TbqBanco275.h"
#include "TbqBanco329.h"
#include "TbqBanco341.h"
#include "TbqBanco347.h"
#include "TbqBanco356.h"
#include "TbqBanco399.h"
#include "TbqBanco409.h"
#include "TbqBanco422.h"
#include "TbqBanco453.h"
#include "TbqBanco457.h"
#include "TbqBanco479.h"
#include "TbqBanco604.h"
#include "TbqBanco643.h"
#include "TbqBanco653.h"
#include "TbqBanco707.h"
#include "TbqBanco745.h"
#include "TbqBanco748.h"
#include "TbqBanco756.h"

#include <mutex>

namespace bq {

// May be called repeatedly and from several threads: later callers return at once, and callers
// that arrive during the first run wait until it ends. If a registration throws, the flag stays
// unset and the next call starts again from the first bank. Nothing run inside the lambda may call
// this function, because re-entering call_once on the same flag can deadlock.
void registerBuiltInBanks()
{
    static std::once_flag feito;
    std::call_once(feito, []() {
        auto& r = BankRegistry::Instance();
        // The text key is written by hand and is not derived from the class, so key and class must
        // be kept in step. A new bank needs both its include above and a line here to be
        // registered by this function.
        r.Registrar("TbqBanco001", TbqBanco001::Classe());
        r.Registrar("TbqBanco004", TbqBanco004::Classe());
        r.Registrar("TbqBanco021", TbqBanco021::Classe());
        r.Registrar("TbqBanco033", TbqBanco033::Classe());
        r.Registrar("TbqBanco094", TbqBanco094::Classe());
        r.Registrar("TbqBanco104", TbqBanco104::Classe());
        r.Registrar("TbqBanco212", TbqBanco212::Classe());
        r.Registrar("TbqBanco224", TbqBanco224::Classe());
        r.Registrar("TbqBanco237", TbqBanco237::Classe());
        r.Registrar("TbqBanco246", TbqBanco246::Classe());
        r.Registrar("TbqBanco275", TbqBanco275::Classe());
        r.Registrar("TbqBanco329", TbqBanco329::Classe());
        r.Registrar("TbqBanco341", TbqBanco341::Classe());
        r.Registrar("TbqBanco347", TbqBanco347::Classe());
        r.Registrar("TbqBanco356", TbqBanco356::Classe());
        r.Registrar("TbqBanco399", TbqBanco399::Classe());
        r.Registrar("TbqBanco409", TbqBanco409::Classe());
        r.Registrar("TbqBanco422", TbqBanco422::Classe());
        r.Registrar("TbqBanco453", TbqBanco453::Classe());
        r.Registrar("TbqBanco457", TbqBanco457::Classe());
        r.Registrar("TbqBanco479", TbqBanco479::Classe());
        r.Registrar("TbqBanco604", TbqBanco604::Classe());
        r.Registrar("TbqBanco643", TbqBanco643::Classe());
        r.Registrar("TbqBanco653", TbqBanco653::Classe());
        r.Registrar("TbqBanco707", TbqBanco707::Classe());
        r.Registrar("TbqBanco745", TbqBanco745::Classe());
        r.Registrar("TbqBanco748", TbqBanco748::Classe());
        r.Registrar("TbqBanco756", TbqBanco756::Classe());
        // Each bank's slip boxes live with the slip layouts.
        RegistrarFormatarBoleto(r);
    });
}

} // namespace bq
