/*
 * Ties the text names of the widget enumerations to their values for the registry, so that
 * component fields of these types can be declared by name.
 */
#pragma once
// The names of the widget enumerations in content. Include only where widget types are declared for
// content (every file that declares a field of one of these enumerations must see them).
#include "platform/resources/RegistryEnums.h"
#include "platform/ui/UiTypes.h"

// Stands outside the namespace, so the types and values are written with their full fs:: names.
FS_ENUM(fs::RenderMode, {"ScreenSpace", fs::RenderMode::ScreenSpace}, {"WorldSpace", fs::RenderMode::WorldSpace});
FS_ENUM(fs::ImageType, {"Simple", fs::ImageType::Simple}, {"Filled", fs::ImageType::Filled},
        {"Sliced", fs::ImageType::Sliced});
// The string and the enumerator are separate: renaming the enumerator alone leaves the name used
// in content as it was.
FS_ENUM(fs::FillMethod, {"Horizontal", fs::FillMethod::Horizontal}, {"Vertical", fs::FillMethod::Vertical},
        {"Radial90", fs::FillMethod::Radial90}, {"Radial180", fs::FillMethod::Radial180},
        {"Radial360", fs::FillMethod::Radial360});
// The names give the vertical place first, then the horizontal one. The alignment field of Text is
// of this type.
FS_ENUM(fs::TextAlignment, {"UpperLeft", fs::TextAlignment::UpperLeft}, {"UpperCenter", fs::TextAlignment::UpperCenter},
        {"UpperRight", fs::TextAlignment::UpperRight}, {"MiddleLeft", fs::TextAlignment::MiddleLeft},
        {"MiddleCenter", fs::TextAlignment::MiddleCenter}, {"MiddleRight", fs::TextAlignment::MiddleRight},
        {"LowerLeft", fs::TextAlignment::LowerLeft}, {"LowerCenter", fs::TextAlignment::LowerCenter},
        {"LowerRight", fs::TextAlignment::LowerRight});
FS_ENUM(fs::AxisOptions, {"Both", fs::AxisOptions::Both}, {"Horizontal", fs::AxisOptions::Horizontal},
        {"Vertical", fs::AxisOptions::Vertical});
FS_ENUM(fs::LayoutDirection, {"Vertical", fs::LayoutDirection::Vertical},
        {"Horizontal", fs::LayoutDirection::Horizontal});
FS_ENUM(fs::LayoutAlignment, {"Start", fs::LayoutAlignment::Start}, {"Center", fs::LayoutAlignment::Center},
        {"End", fs::LayoutAlignment::End});
// Each name runs from the low end of the value to the high end, so with TopToBottom a Slider's
// fill grows downwards.
FS_ENUM(fs::SliderDirection, {"LeftToRight", fs::SliderDirection::LeftToRight},
        {"RightToLeft", fs::SliderDirection::RightToLeft}, {"BottomToTop", fs::SliderDirection::BottomToTop},
        {"TopToBottom", fs::SliderDirection::TopToBottom});
FS_ENUM(fs::GestureState, {"Possible", fs::GestureState::Possible}, {"Began", fs::GestureState::Began},
        {"Changed", fs::GestureState::Changed}, {"Ended", fs::GestureState::Ended});
