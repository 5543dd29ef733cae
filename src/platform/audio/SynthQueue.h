#pragma once
// SynthQueue: renders synthesis recipes on one background thread, so no frame waits for a sound.
// Every distinct recipe of the process has one render (a Job), shared by every clip that loads the
// same data. Jobs are queued in order, urgent ones (a map's clips, a sound asked for now) before
// the others; the main thread either reads a finished render (Ready, never blocks) or, where
// waiting is acceptable (tests, tools), takes it at once (Take: renders on the calling thread when
// the worker has not started it, waits when the worker is at it).
// The worker starts with the first request and stops, joined, when the process ends. Rendering is
// pure (Synthesizer::Render): the thread touches no game state. A web page has no threads: there a
// request renders at once.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/audio/Synthesizer.h"

namespace fs {

class SynthQueue {
 public:
  class Job {
   public:
    explicit Job(Synthesizer::Recipe recipe) : _recipe(std::move(recipe)) {}
    // The render, or null while it is not finished (any thread; never blocks).
    std::shared_ptr<const Pcm> Ready() const;

   private:
    friend class SynthQueue;
    enum class State { idle, queued, rendering, done };
    Synthesizer::Recipe _recipe;
    State _state = State::idle;       // guarded by the queue's mutex
    std::shared_ptr<const Pcm> _pcm;  // written once, before _done
    std::atomic<bool> _done{false};
  };

  static SynthQueue& Instance();
  SynthQueue() = default;
  ~SynthQueue();
  SynthQueue(const SynthQueue&) = delete;
  SynthQueue& operator=(const SynthQueue&) = delete;

  // The one job of the recipe whose data is `key` (made on first use).
  std::shared_ptr<Job> JobFor(const std::string& key, const Synthesizer::Recipe& recipe);
  // Queues the job unless it is queued, rendering or done; urgent jobs go before the others (an
  // urgent request for a job already queued moves it forward).
  void Request(const std::shared_ptr<Job>& job, bool urgent);
  // The render, made now when needed (blocks: not for frames of the game).
  std::shared_ptr<const Pcm> Take(const std::shared_ptr<Job>& job);

  // ---- tests
  // While held, the worker starts no new job (what is rendering finishes).
  void Hold(bool held);
  // Blocks until nothing is queued or rendering (while not held).
  void WaitIdle();
  // Renders made so far by the process (on any thread).
  uint64_t renderCount();

 private:
#ifndef __EMSCRIPTEN__
  void Work(std::stop_token stop);
#endif
  static std::shared_ptr<const Pcm> Render(const Synthesizer::Recipe& recipe);
  void Finish(Job& job, std::shared_ptr<const Pcm> pcm);  // caller holds _mutex
  // Renders `job` with `lock` (on _mutex) released meanwhile, then finishes it under the lock again.
  void RenderOutsideLock(std::unique_lock<std::mutex>& lock, Job& job);

  std::mutex _mutex;
  std::condition_variable_any _changed;
  std::deque<std::shared_ptr<Job>> _queue;
  std::unordered_map<std::string, std::shared_ptr<Job>> _jobs;
  int _rendering = 0;
  uint64_t _renders = 0;
  bool _held = false;
#ifndef __EMSCRIPTEN__
  std::jthread _worker;  // last: stops and joins before the queue goes
#endif
};

}  // namespace fs
