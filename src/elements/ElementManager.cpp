#include "elements/ElementManager.h"

#include "platform/resources/Registry.h"
#include "player/ButtonManagerTPS.h"

namespace fs {

FS_COMPONENT(ElementManager) { type.Base<OVBehaviour>().Field("currentElement", &ElementManager::currentElement); }

void ElementManager::ResetElement() {
  currentElement = ElementType::none;
  if (ButtonManagerTPS* b = ButtonManagerTPS::Instance.Get()) b->ElementToUi(currentElement);
}

void ElementManager::AddJutsu(const std::string&) {}

}  // namespace fs
