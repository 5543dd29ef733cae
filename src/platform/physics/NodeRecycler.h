#pragma once
// NodeRecycler and RecyclingAllocator: a node container (a map, a list) whose nodes come and go all the
// time reuses the blocks of the nodes it freed instead of allocating again. Only single-node blocks
// are kept (a hash map's bucket arrays go to the heap as usual); the recycler owns what it keeps and
// must outlive the container (declare it before the container). Not thread-safe.
#include <cstddef>
#include <new>
#include <vector>

namespace fs {

class NodeRecycler {
 public:
  NodeRecycler() = default;
  NodeRecycler(const NodeRecycler&) = delete;
  NodeRecycler& operator=(const NodeRecycler&) = delete;
  ~NodeRecycler() {
    for (void* block : _free) ::operator delete(block);
  }

  void* Take(std::size_t bytes) {
    if (_bytes == 0) _bytes = bytes;
    if (bytes == _bytes && !_free.empty()) {
      void* block = _free.back();
      _free.pop_back();
      return block;
    }
    return ::operator new(bytes);
  }
  void Give(void* block, std::size_t bytes) {
    if (bytes == _bytes)
      _free.push_back(block);
    else
      ::operator delete(block);
  }

 private:
  std::size_t _bytes = 0;  // the node size, learnt from the first single-node block
  std::vector<void*> _free;
};

template <class T>
struct RecyclingAllocator {
  using value_type = T;
  NodeRecycler* recycler;

  explicit RecyclingAllocator(NodeRecycler* r) noexcept : recycler(r) {}
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>& other) noexcept : recycler(other.recycler) {}

  T* allocate(std::size_t n) {
    return static_cast<T*>(n == 1 ? recycler->Take(sizeof(T)) : ::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1)
      recycler->Give(p, sizeof(T));
    else
      ::operator delete(p);
  }
  template <class U>
  bool operator==(const RecyclingAllocator<U>& other) const noexcept {
    return recycler == other.recycler;
  }
};

}  // namespace fs
