// Main unit of ruralacq_report: at load the SOAP client units and the bank
// classes register and the shared objects are created; the exports take over
// the host's session, show the FUNRURAL check form and tear the module down.

#include "banking/BankRegistry.h"
#include "reports/common/ModuleExports.h"
#include "reports/funrural/TF_RFunruralConferenciaAquisicaoProducaoRural.h"
#include "service_clients.h"

namespace {
void registerAtLoad()
{
    // The unit initializations run before the start-up block, once per load.
    services::registerServiceClients();
    bq::registerBuiltInBanks();
}
} // namespace

KORVO_REPORT_MODULE(ruralacq_report, Ex_F_RFunruralConferenciaAquisicaoProducaoRural,
    TF_RFunruralConferenciaAquisicaoProducaoRural, F_RFunruralConferenciaAquisicaoProducaoRural,
    registerAtLoad)
