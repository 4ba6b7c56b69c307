/*
 * Walks a table of registration steps in order and turns each into one call on the type registry.
 * Order matters: an ItemName step needs its class registered by an earlier step, or the registry
 * throws.
 */
#include "platform/soap/generated_registration.h"

namespace platform::soap {

void runTypeSteps(RemotableTypeRegistry& registry, std::span<const TypeStep> steps)
{
    // A unit names a few namespaces many times: convert each once.
    const char* lastNs = nullptr;
    QString ns;
    for (const TypeStep& step : steps) {
        // A step with a null type is skipped whole, so its namespace isn't picked up either.
        if (!step.type)
            continue;
        // Compares addresses, not text: equal text at another address is just converted again.
        if (step.ns && step.ns != lastNs) {
            lastNs = step.ns;
            ns = QString::fromUtf8(step.ns);
        }
        const QString name = QString::fromUtf8(step.name);
        const QString external = QString::fromUtf8(step.externalName);
        switch (step.kind) {
        case TypeStep::XSInfo:
            registry.registerXSInfo(*step.type, ns, name, external);
            break;
        case TypeStep::XSClass:
            registry.registerXSClass(*static_cast<const ClassDesc*>(step.type), ns, name, external);
            break;
        case TypeStep::ItemName:
            registry.registerExternalPropName(
                *static_cast<const ClassDesc*>(step.type), name, external);
            break;
        }
    }
}

} // namespace platform::soap
