#pragma once

#include <memory>

#include "services/web/LocalPages.h"

namespace hexolo {

class World;
class Object;
class WebviewCreate;
class WebViewFactory;

namespace WebScreen {

// The web page view on `canvas`, hidden: the page's area with its address, what the view
// reported, and the back, forward, reload and close buttons.
WebviewCreate* Build(World& world, Object* canvas, std::unique_ptr<WebViewFactory> factory,
                     LocalPages pages);

}  // namespace WebScreen
}  // namespace hexolo
