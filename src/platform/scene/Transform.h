#pragma once
// Transform: position, rotation and scale of a game object, its parent and its ordered children.
// Every game object has exactly one, created with it and always its first component.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace fs {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  // ---- local pose
  const Vector3& localPosition() const { return _localPosition; }
  const Quaternion& localRotation() const { return _localRotation; }
  const Vector3& localScale() const { return _localScale; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  // ---- world pose
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;

  // ---- axes
  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  // ---- moving
  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;  // rotation only
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;  // rotation and scale

  // ---- hierarchy
  Transform* parent() const { return _parent; }
  // Re-parents (null: to the root). worldPositionStays keeps the world pose, else keeps the local one.
  // Refused (with a warning) when the new parent is this transform or below it.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;  // null (with a warning) when out of range
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Child by name, or by a path of names separated by '/' ("Body/Hand"). Null when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;  // true for itself too
  Transform* root();
  // This transform, then every transform below it, depth first in child order.
  template <class F>
  void ForEachInHierarchy(F&& f) {
    f(*this);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->ForEachInHierarchy(f);
  }

  // ---- change tracking (for caches of world poses, such as the physics scene's)
  // Grows whenever this transform's world pose may have changed (its own pose, an ancestor's, or
  // its parent). Equal to a value read together with the world pose: the pose is still that one.
  uint64_t version() const { return _version; }
  // Grow with any pose change of any transform, and with any change of any parent, in the process:
  // unchanged since a scan of the transforms means the scan still holds.
  static uint64_t poseChanges() { return s_poseChanges; }
  static uint64_t hierarchyChanges() { return s_hierarchyChanges; }

 private:
  friend class World;
  friend class GameObject;
  void MarkDirty();
  void UpdateWorld() const;
  void AttachTo(Transform* parent, int index);  // no pose change, no activation change
  void Detach();
  // The first transform from this one up whose local scale is zero on an axis, or null.
  const Transform* FlattenedAncestor() const;

  Vector3 _localPosition{0.f};
  Quaternion _localRotation{1.f, 0.f, 0.f, 0.f};
  Vector3 _localScale{1.f};
  Transform* _parent = nullptr;
  bool _warnedFlatParent = false;  // placed below a zero scale once (warned once per object)
  std::vector<Transform*> _children;

  uint64_t _version = 0;
  static inline uint64_t s_poseChanges = 0;
  static inline uint64_t s_hierarchyChanges = 0;
  mutable bool _dirty = true;
  mutable Matrix4 _localToWorld{1.f};
  mutable Quaternion _worldRotation{1.f, 0.f, 0.f, 0.f};
  mutable Vector3 _lossyScale{1.f};
};

}  // namespace fs
