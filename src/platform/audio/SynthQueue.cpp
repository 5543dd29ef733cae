/*
 * Moves each job from idle to done, with every change of state made under one mutex. Request puts
 * a job in the deque for the worker, Take pulls it out to render on the caller's thread, and both
 * ways meet in RenderOutsideLock, which drops the mutex while the samples are made. Finish then
 * publishes the result and wakes whoever waits on _changed.
 */
#include "platform/audio/SynthQueue.h"

#include <algorithm>

#include "platform/audio/Pcm.h"

namespace fs {

std::shared_ptr<const Pcm> SynthQueue::Job::Ready() const {
  // The acquire load pairs with the release store in Finish, so a reader that sees true also sees
  // the finished _pcm without taking the mutex.
  return _done.load(std::memory_order_acquire) ? _pcm : nullptr;
}

SynthQueue& SynthQueue::Instance() {
  static SynthQueue queue;
  return queue;
}

SynthQueue::~SynthQueue() {
#ifndef __EMSCRIPTEN__
  if (_worker.joinable()) {
    _worker.request_stop();
    _worker.join();
  }
#endif
}

std::shared_ptr<SynthQueue::Job> SynthQueue::JobFor(const std::string& key, const Synthesizer::Recipe& recipe) {
  std::lock_guard lock(_mutex);
  std::shared_ptr<Job>& job = _jobs[key];
  if (!job) job = std::make_shared<Job>(recipe);
  return job;
}

void SynthQueue::Request(const std::shared_ptr<Job>& job, bool urgent) {
  if (!job || job->_done.load(std::memory_order_acquire)) return;
  std::unique_lock lock(_mutex);
  // A job in state queued is in _queue, so the find hits; it is taken out here and put back at the
  // front.
  if (job->_state == Job::State::queued && urgent) {
    _queue.erase(std::find(_queue.begin(), _queue.end(), job));
  } else if (job->_state != Job::State::idle) {
    return;
  }
  job->_state = Job::State::queued;
  if (urgent) {
    _queue.push_front(job);
  } else {
    _queue.push_back(job);
  }
#ifdef __EMSCRIPTEN__
  _queue.erase(std::find(_queue.begin(), _queue.end(), job));
  RenderOutsideLock(lock, *job);
#else
  if (!_worker.joinable()) _worker = std::jthread([this](std::stop_token stop) { Work(stop); });
  _changed.notify_all();
#endif
}

std::shared_ptr<const Pcm> SynthQueue::Take(const std::shared_ptr<Job>& job) {
  if (auto pcm = job->Ready()) return pcm;
  std::unique_lock lock(_mutex);
  // Out of the deque first, or the worker would pop and render the same job again.
  if (job->_state == Job::State::queued) _queue.erase(std::find(_queue.begin(), _queue.end(), job));
  if (job->_state == Job::State::idle || job->_state == Job::State::queued) RenderOutsideLock(lock, *job);
  // Returns at once when this thread made the render; it blocks only when another thread had
  // already started.
  _changed.wait(lock, [&] { return job->_state == Job::State::done; });
  return job->_pcm;
}

void SynthQueue::Hold(bool held) {
  std::lock_guard lock(_mutex);
  _held = held;
  _changed.notify_all();
}

void SynthQueue::WaitIdle() {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [&] { return _held || (_queue.empty() && _rendering == 0); });
}

uint64_t SynthQueue::renderCount() {
  std::lock_guard lock(_mutex);
  return _renders;
}

#ifndef __EMSCRIPTEN__
void SynthQueue::Work(std::stop_token stop) {
  std::unique_lock lock(_mutex);
  while (!stop.stop_requested()) {
    if (!_changed.wait(lock, stop, [&] { return !_held && !_queue.empty(); })) break;
    std::shared_ptr<Job> job = std::move(_queue.front());
    _queue.pop_front();
    RenderOutsideLock(lock, *job);
  }
}
#endif

void SynthQueue::RenderOutsideLock(std::unique_lock<std::mutex>& lock, Job& job) {
  // Set before the unlock, so that a Request or Take arriving meanwhile does not start a second
  // render.
  job._state = Job::State::rendering;
  ++_rendering;
  lock.unlock();
  std::shared_ptr<const Pcm> pcm = Render(job._recipe);
  lock.lock();
  Finish(job, std::move(pcm));
}

std::shared_ptr<const Pcm> SynthQueue::Render(const Synthesizer::Recipe& recipe) {
  Pcm pcm = Synthesizer::Render(recipe);
  if (pcm.channels != 1 && pcm.channels != 2) pcm = Pcm{};
  return std::make_shared<const Pcm>(std::move(pcm));
}

void SynthQueue::Finish(Job& job, std::shared_ptr<const Pcm> pcm) {
  job._pcm = std::move(pcm);
  job._state = Job::State::done;
  job._done.store(true, std::memory_order_release);
  --_rendering;
  ++_renders;
  _changed.notify_all();
}

}  // namespace fs
