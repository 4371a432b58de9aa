/*
 * Makes the one shared channel on the first call and returns that same object afterwards.
 */
#include "scene/images/dex_image_message.h"

namespace kv {

TDexImageMessage& TDexImageMessage::Channel()
{
    static TDexImageMessage channel;
    return channel;
}

}  // namespace kv
