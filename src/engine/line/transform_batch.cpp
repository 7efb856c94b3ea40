#include "engine/line/transform_batch.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace mirqa::engine {
namespace {

// Below this many points per core, starting a thread costs more than the
// arithmetic it takes over.
constexpr std::size_t kPointsPerThreadAtLeast = 2048;

struct Batch {
  std::span<StoredInputs> inputs;
  std::span<TransformResult> results;
  std::span<TransformOutcome> outcomes;
};

void TransformRange(const Batch& batch, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) batch.outcomes[i] = TransformLine(batch.inputs[i], batch.results[i]);
}

std::size_t ChunkCount(std::size_t points) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(points / kPointsPerThreadAtLeast, 1, cores);
}

}  // namespace

void TransformLines(std::span<StoredInputs> inputs, std::span<TransformResult> results,
                    std::span<TransformOutcome> outcomes) {
  if (results.size() != inputs.size() || outcomes.size() != inputs.size())
    throw std::invalid_argument("TransformLines: inputs, results and outcomes differ in size");
  const Batch batch{inputs, results, outcomes};
  const std::size_t points = inputs.size();
  const std::size_t chunks = ChunkCount(points);
  const auto bound = [&](std::size_t chunk) { return chunk * points / chunks; };

  // Every point is independent, so any split gives the same floats. The
  // first chunk is this thread's; a chunk whose thread cannot be started
  // (a system without threads, or out of them) is done here as well.
  // std::thread joined by hand: the browser build's library has no jthread.
  std::vector<std::thread> helpers;
  helpers.reserve(chunks - 1);
  struct JoinAll {
    std::vector<std::thread>& threads;
    ~JoinAll() {
      for (std::thread& thread : threads) thread.join();
    }
  } joinAll{helpers};
  for (std::size_t chunk = 1; chunk < chunks; ++chunk) {
    try {
      helpers.emplace_back(TransformRange, std::cref(batch), bound(chunk), bound(chunk + 1));
    } catch (const std::system_error&) {
      TransformRange(batch, bound(chunk), bound(chunk + 1));
    }
  }
  TransformRange(batch, 0, bound(1));
}

}  // namespace mirqa::engine
