#include "runtime/core/StdRandomSource.h"
#include "runtime/core/SystemClock.h"
#include "worksheet/GeneraOperazioni.h"
#include "worksheet/Preset.h"

#include <benchmark/benchmark.h>

namespace {

// Counts draws on the way through, so a sheet's cost can be set against as many bare draws.
class CountingRandom : public StdRandomSource
{
public:
    double next() override
    {
        ++estrazioni;
        return StdRandomSource::next();
    }
    long long estrazioni = 0;
};

void Foglio(benchmark::State& state)
{
    const PresetIntervallo& intervallo = PresetIntervalli[static_cast<std::size_t>(state.range(0))];
    Impostazioni imp;
    imp.NumeroMinimo = intervallo.NumeroMinimo;
    imp.NumeroMassimo = intervallo.NumeroMassimo;
    imp.TipoMinimo = 1;
    imp.TipoLimite = 4;
    CountingRandom casuale;
    SystemClock orologio;
    Scheda scheda;
    for (auto _ : state) {
        GeneraOperazioni(imp, scheda, casuale, orologio);
        benchmark::DoNotOptimize(scheda);
    }
    state.SetLabel(std::string(intervallo.TestoLivello));
    state.counters["draws_per_sheet"] =
        benchmark::Counter(static_cast<double>(casuale.estrazioni) / static_cast<double>(state.iterations()));
}
BENCHMARK(Foglio)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The floor: bare draws, as many as each range takes per sheet on average, made as the sheet makes them:
// through the interface, on the same counting source, one call each.
void EstrazioniNude(benchmark::State& state)
{
    CountingRandom contate;
    IRandomSource* casuale = &contate;
    // The sheet cannot see which source it draws from; neither may the floor.
    benchmark::DoNotOptimize(casuale);
    casuale->seed(1.0);
    for (auto _ : state) {
        double somma = 0;
        for (long long i = 0; i < state.range(0); ++i)
            somma += casuale->next();
        benchmark::DoNotOptimize(somma);
    }
    state.counters["draws"] = static_cast<double>(state.range(0));
}
BENCHMARK(EstrazioniNude)->Arg(1198)->Arg(1454)->Arg(1898)->Arg(566)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
