/*
 * Keeps a tree of poses in which the local position, rotation and scale are the source, and the
 * world matrix, rotation and scale are caches worked out on demand. Setters store a local value
 * and mark the subtree dirty; world getters refresh the dirty ancestors first and then this
 * transform. World-space setters convert their input into the parent's space and end in the local
 * setters, so they share the same marking. Re-parenting takes a transform out of one list and puts
 * it into another, where the lists of children live in the parents and the list of roots lives in
 * the host.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneHost.h"

namespace fs {

// Relies on one invariant: a clean transform has only clean ancestors, because UpdateWorld cleans
// the parent before the child. So below a dirty transform nothing has been read since it was
// marked, and stopping there leaves no stale cache behind.
void Transform::MarkDirty() {
  // Counted even when already dirty: a reader may have kept the version without the pose.
  ++_version;
  ++s_poseChanges;
  if (_dirty) return;  // children of a dirty transform are dirty already
  _dirty = true;
  for (Transform* c : _children) c->MarkDirty();
}

// Const because it touches only the mutable caches. With a parent at (10,0,0) of scale 2 and a
// local position of (1,0,0), the world position becomes (12,0,0).
void Transform::UpdateWorld() const {
  if (!_dirty) return;
  Matrix4 local = Math::TRS(_localPosition, _localRotation, _localScale);
  if (_parent) {
    _parent->UpdateWorld();
    _localToWorld = _parent->_localToWorld * local;
    // Normalized at each level so that rounding does not build up along a deep chain.
    _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
    // A plain product per axis; it does not show the skew that a rotated child gets under an
    // unevenly scaled parent, which only the matrix holds.
    _lossyScale = _parent->_lossyScale * _localScale;
  } else {
    _localToWorld = local;
    _worldRotation = _localRotation;
    _lossyScale = _localScale;
  }
  _dirty = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  _localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Kept at unit length, because SafeInverseTRS uses the conjugate as the inverse, which holds
  // only for unit quaternions.
  _localRotation = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  _localScale = s;
  MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return Math::EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(Math::Euler(d)); }

Vector3 Transform::position() const {
  UpdateWorld();
  // glm matrices are indexed by column, and the fourth column holds the translation.
  return Vector3(_localToWorld[3]);
}
Quaternion Transform::rotation() const {
  UpdateWorld();
  return _worldRotation;
}
Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return _lossyScale;
}
Vector3 Transform::eulerAngles() const { return Math::EulerAngles(rotation()); }
const Matrix4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return _localToWorld;
}
namespace {

// A scale this small counts as zero: its inverse would overflow what a pose can hold.
constexpr float kZeroScale = 1e-12f;

bool HasZeroAxis(const Vector3& s) {
  return std::fabs(s.x) < kZeroScale || std::fabs(s.y) < kZeroScale || std::fabs(s.z) < kZeroScale;
}

bool Finite(const Matrix4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) return false;
  return true;
}

// The inverse of one local pose, where a zero scale axis maps to zero: a point is taken to the
// plane (or line, or point) the flattened transform squashes everything onto, instead of to NaN.
Matrix4 SafeInverseTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // Undoes translation, then rotation, then scale, the reverse of how the pose is built. With
  // position (3,0,0), no rotation and scale (2,1,1), the point (7,0,0) goes to 4 and then to 2 on
  // x; with an x scale of 0 it goes to 0.
  auto inv = [](float s) { return std::fabs(s) < kZeroScale ? 0.f : 1.f / s; };
  Matrix4 s(1.f);
  s[0][0] = inv(scale.x);
  s[1][1] = inv(scale.y);
  s[2][2] = inv(scale.z);
  Matrix4 t(1.f);
  t[3] = glm::vec4(-position, 1.f);
  return s * glm::mat4_cast(glm::conjugate(rotation)) * t;
}

}  // namespace

const Transform* Transform::FlattenedAncestor() const {
  for (const Transform* t = this; t; t = t->_parent)
    if (HasZeroAxis(t->_localScale)) return t;
  return nullptr;
}

Matrix4 Transform::worldToLocalMatrix() const {
  // The plain inverse is tried first. It can still fail with no axis counted as zero: two nested
  // scales of 1e-10 give a determinant near 1e-60, which a float rounds to 0, so the result is
  // checked before it is used.
  if (!FlattenedAncestor()) {
    Matrix4 inverse = glm::inverse(localToWorldMatrix());
    if (Finite(inverse)) return inverse;
  }
  // Undo each local pose from the root down, each with its zero axes kept at zero.
  Matrix4 inverse = SafeInverseTRS(_localPosition, _localRotation, _localScale);
  // The inverse of parent * local is local inverse * parent inverse, so each ancestor is
  // multiplied on at the right and the root's inverse acts on a point first.
  for (const Transform* t = _parent; t; t = t->_parent)
    inverse = inverse * SafeInverseTRS(t->_localPosition, t->_localRotation, t->_localScale);
  return inverse;
}

void Transform::SetPosition(const Vector3& p) {
  // The flag is tested first, so after the one warning the walk up the ancestors is skipped here.
  if (_parent && !_warnedFlatParent)
    if (const Transform* flat = _parent->FlattenedAncestor()) {
      _warnedFlatParent = true;
      gameObject().host().Warn("'" + name() + "' is placed below '" + flat->name() +
                               "', whose scale is zero on an axis: it goes to the nearest point that parent can show");
    }
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const Quaternion& q) {
  // Solves parent * local = q for local: under a parent turned 90 degrees about an axis, a wanted
  // 120 about the same axis is stored as 30.
  SetLocalRotation(_parent ? Math::Inverse(_parent->rotation()) * q : q);
}
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(Math::Euler(d)); }
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vec3::forward; }
Vector3 Transform::right() const { return rotation() * Vec3::right; }
Vector3 Transform::up() const { return rotation() * Vec3::up; }

void Transform::Translate(const Vector3& d, Space relativeTo) {
  // In Self space the step is turned but not scaled, so the distance moved is the length of d in
  // world units even under a scaled parent.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& e, Space relativeTo) {
  Quaternion q = Math::Euler(e);
  // Multiplying on the right turns about the transform's own axes and needs no parent; the world
  // case multiplies the world rotation on the left.
  if (relativeTo == Space::Self)
    SetLocalRotation(_localRotation * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  Quaternion q = Math::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self)
    SetLocalRotation(_localRotation * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Math::AngleAxis(degrees, axis);
  // Turns the offset from the pivot and the orientation by the same q. Half a turn about y with
  // the pivot at (1,0,0) takes (3,0,0) to (-1,0,0): the offset 2 becomes -2.
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 d = target - position();
  // A target closer than 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (Math::SqrMagnitude(d) < 1e-12f) return;
  SetRotation(Math::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Math::MultiplyPoint(localToWorldMatrix(), p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Math::MultiplyPoint(worldToLocalMatrix(), p);
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Math::Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return Math::MultiplyVector(localToWorldMatrix(), v); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    gameObject().host().Warn("'" + name() + "' has no child " + std::to_string(index) + " (it has " +
                             std::to_string(childCount()) + ")");
    return nullptr;
  }
  return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return gameObject().host().RootIndex(this);
  auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) {
    gameObject().host().SetRootIndex(this, index);
    return;
  }
  auto& s = _parent->_children;
  // Removed before the clamp, so the index counts the list without this transform: in A B C D,
  // moving A to 2 gives B C A D. The largest valid index is then the shortened size, which means
  // last.
  s.erase(std::find(s.begin(), s.end(), this));
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// For a child, the clamp in SetSiblingIndex brings this large number down to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// At each step only the first child with the right name is followed. If two children are called
// "Body" and only the second has a "Hand", "Body/Hand" gives null. An empty path gives null rather
// than this transform, and "Body/" gives Body.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->_children)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t == this ? nullptr : t);
}

// Counting itself as its own child is what lets SetParent refuse a transform as its own parent
// with the same test. A null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

// Leaves the transform in no list at all, so AttachTo must follow before anything asks for its
// sibling index.
void Transform::Detach() {
  if (_parent) {
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    _parent = nullptr;
  } else {
    gameObject().host().RemoveRoot(this);
  }
}

void Transform::AttachTo(Transform* p, int index) {
  ++s_hierarchyChanges;
  _parent = p;
  if (p) {
    auto& s = p->_children;
    // A negative index means last, and one past the end is cut to the end.
    index = index < 0 ? static_cast<int>(s.size()) : std::min(index, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
  } else {
    gameObject().host().AddRoot(this);
  }
  // The local pose is untouched, but the world pose depends on the new parent, so the whole
  // subtree has to be worked out again.
  MarkDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  if (newParent && newParent->IsChildOf(this)) {
    gameObject().host().Warn("cannot put '" + name() + "' under '" + newParent->name() + "': it is below it");
    return;
  }
  if (gameObject().beingDestroyed() || (newParent && newParent->gameObject().beingDestroyed())) {
    gameObject().host().Warn("cannot move '" + name() + "': it or its new parent is being destroyed");
    return;
  }
  // Read before Detach, while the old parent still defines the world pose.
  Vector3 p = position();
  Quaternion r = rotation();
  Vector3 s = lossyScale();
  Detach();
  AttachTo(newParent, -1);
  if (worldPositionStays) {
    Vector3 ps = newParent ? newParent->lossyScale() : Vec3::one;
    // World scale 6 under a parent of scale 2 gives a local 3. Where the parent's axis is 0 no
    // local value can restore the world scale, so the world value itself is stored.
    auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
    // Written directly without MarkDirty: AttachTo has just marked this transform, nothing has
    // read its world pose since, and SetRotation marks it again.
    _localScale = {div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)};
    SetRotation(r);
    SetPosition(p);
  }
  // Told last, when the new parent and pose are in place, since the new ancestors may differ in
  // activity.
  gameObject().host().HierarchyActivityChanged(gameObject());
}

}  // namespace fs
