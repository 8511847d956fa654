// Handles to things owned by the physics world (bodies, joints, ropes): the
// core's generation-checked slot pool, one tag per kind.
#pragma once

#include "platform/core/slot_pool.h"

namespace cf::physics {

template <class Tag>
using Handle = cf::Handle<Tag>;

struct BodyTag;
struct JointTag;
struct RopeTag;
using BodyId = Handle<BodyTag>;
using JointId = Handle<JointTag>;
using RopeId = Handle<RopeTag>;

template <class T, class Tag>
using SlotPool = cf::SlotPool<T, Tag>;

}  // namespace cf::physics
