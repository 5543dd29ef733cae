#pragma once
// Names of the camera rig's enumerations in content (include where a field of one is declared).
#include "platform/render/CameraState.h"
#include "platform/resources/RegistryEnums.h"

FS_ENUM(fs::BlendEase, {"Cut", fs::BlendEase::Cut}, {"Linear", fs::BlendEase::Linear},
        {"EaseIn", fs::BlendEase::EaseIn}, {"EaseOut", fs::BlendEase::EaseOut},
        {"EaseInOut", fs::BlendEase::EaseInOut});
