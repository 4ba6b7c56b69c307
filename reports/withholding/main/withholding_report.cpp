// Main unit of withholding_report: at load the shared objects are created; the
// exports take over the host's session, show the withholding-tax report form
// and tear the module down.

#include "reports/common/ModuleExports.h"
#include "reports/withholding/TF_RImpostoRetidoFonte.h"

namespace {
void registerAtLoad() { }
} // namespace

KORVO_REPORT_MODULE(withholding_report, Ex_F_RImpostoRetidoFonte, TF_RImpostoRetidoFonte,
    F_RImpostoRetidoFonte, registerAtLoad)
