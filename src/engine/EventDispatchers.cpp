/*
 * Raises events on the game dispatcher from plain static calls.
 */
#include "engine/EventDispatchers.h"

#include "engine/EventNames.h"
#include "engine/KWByteArray.h"

namespace nsKWEngine {

void GameEventDispatcher::callFuncDispatchEvent(const std::string& name, void* data) {
    getInstance()->dispatchEvent(new KWEvent(name, data));
}

void GameEventDispatcher::callEventGameChangePlayerSpeed(int change) {
    // Lives on the stack, so a pointer to it is dead once this method returns.
    KWByteArray payload;
    payload.writeInt(change);
    getInstance()->dispatchEvent(new KWEvent(nsEvent::onGameChangePlayerSpeed, &payload));
}

}  // namespace nsKWEngine
