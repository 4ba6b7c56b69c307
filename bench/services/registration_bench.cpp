// What loading ruralacq_report spends on registering its SOAP client units:
// every unit's interfaces and types into fresh registries, as
// registerServiceClients() does into the module's own at load. The goal is
// well under 20 ms for all units together.
//
// Recorded on the shared development machine (RelWithDebInfo, one core, other
// builds running): the four transport-management units with their shared
// contracts (about 1,080 registrations: types, element classes, arrays,
// enumerations and item names) take about 1.2 ms.

#include "platform/soap/invocation_registry.h"
#include "platform/soap/remotable_type_registry.h"
#include "service_clients.h"

#include <benchmark/benchmark.h>

namespace {

void RegisterEveryUnit(benchmark::State& state)
{
    size_t registrations = 0;
    for (auto _ : state) {
        platform::soap::InvocationRegistry inv;
        platform::soap::RemotableTypeRegistry types;
        for (const platform::soap::ClientUnit* unit : services::clientUnits()) {
            unit->registerInterfaces(inv);
            unit->registerTypes(types);
        }
        registrations = types.entries().size() + types.itemNames().size();
        benchmark::DoNotOptimize(types);
    }
    state.counters["registrations"] = double(registrations);
    state.counters["units"] = double(services::clientUnits().size());
}
BENCHMARK(RegisterEveryUnit)->Unit(benchmark::kMillisecond);

} // namespace
