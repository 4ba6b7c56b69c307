/*
 * Hands AttachedStandIn a label and a fixture list headed by two shared names.
 */
#include "FunruralStandIn.h"

namespace funrural_test {

StandIn::StandIn(const QStringList& fixtures)
    : AttachedStandIn(QStringLiteral("funrural-test"),
        QStringList { QStringLiteral("reference"), QStringLiteral("funrural_base") } + fixtures)
{ }

} // namespace funrural_test
