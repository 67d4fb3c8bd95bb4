#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tablesmith {

// How many threads a run's large work may use: the processor's cores, at
// least one.
inline std::size_t RunWorkerCount() {
  return std::max<std::size_t>(1, std::thread::hardware_concurrency());
}

// Calls work(order[0]), work(order[1]), ... on up to `workers` threads, the
// calling one among them; each thread takes the next index as it becomes
// free, so the longest work should come first in `order`. Returns when all
// are done. The first exception a call throws is thrown here, once every
// thread has stopped; the indices not yet taken by then are skipped.
template <typename Work>
void RunInParallel(const std::vector<std::size_t>& order, std::size_t workers, Work&& work) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto drain = [&] {
    for (std::size_t at; (at = next.fetch_add(1)) < order.size();) {
      try {
        work(order[at]);
      } catch (...) {
        const std::lock_guard<std::mutex> hold(failureLock);
        if (!failure) failure = std::current_exception();
        next = order.size();
      }
    }
  };
  std::vector<std::thread> helpers;
  const std::size_t count = std::min(workers, order.size());
  for (std::size_t i = 1; i < count; ++i) {
    try {
      helpers.emplace_back(drain);
    } catch (const std::system_error&) {
      break;  // no thread to be had: fewer threads do the work
    }
  }
  drain();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tablesmith
