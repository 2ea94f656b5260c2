/*
 * Carries the platform::web calls into JavaScript, in emscripten builds only. Sleep, Yield and
 * WaitForAnimationFrame suspend the wasm stack, so browser callbacks can run before they return;
 * the other calls run straight through. The page's functions are looked up on Module at each call,
 * and one that is not there is skipped.
 */
#include "platform/sdl/SdlWeb.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

namespace platform::web {
namespace {

// A message posted to ourselves comes back as the next task, after the
// browser has handled what waits; setTimeout(0) would be held back 4 ms each
// time once a chain of them gets deep.
EM_ASYNC_JS(void, WebYield, (), {
    await new Promise(resolve => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(0);
    });
});

// Timeout and frame race to settle one promise, and the first wins: a frame that comes after the
// 100 ms still runs its callback, but its resolve(1) changes nothing.
EM_ASYNC_JS(int, WebWaitForAnimationFrame, (), {
    return await new Promise(resolve => {
        const timeout = setTimeout(() => resolve(0), 100);
        requestAnimationFrame(() => {
            clearTimeout(timeout);
            resolve(1);
        });
    });
});

// 0 stands both for a page without the function and for a rate not known yet.
EM_JS(double, WebAnimationFrameRate, (), {
    return Module['animationFrameRate'] ? Module['animationFrameRate']() : 0;
});

EM_JS(void, WebToggleFullScreen, (), { if (Module['toggleFullScreen']) Module['toggleFullScreen'](); });

EM_JS(int, WebIsFullScreen, (), { return document.fullscreenElement ? 1 : 0; });

EM_JS(void, WebSetSharpScaling, (int sharp), {
    if (Module['setSharpScaling']) Module['setSharpScaling'](sharp != 0);
});

// The path arrives as an address in wasm memory; UTF8ToString copies it into a JavaScript string
// while the caller's string still lives.
EM_JS(void, WebPlayerFileSaved, (const char* path), {
    if (Module['playerFileSaved']) Module['playerFileSaved'](UTF8ToString(path));
});

EM_JS(void, WebFramePresented, (double workMs), {
    if (Module['framePresented']) Module['framePresented'](workMs);
});

EM_JS(void, WebMainLoopStarted, (), { if (Module['mainLoopStarted']) Module['mainLoopStarted'](); });

}  // namespace

void Sleep(uint32_t ms) { emscripten_sleep(ms); }
void Yield() { WebYield(); }
bool WaitForAnimationFrame() { return WebWaitForAnimationFrame() != 0; }
double AnimationFrameRate() { return WebAnimationFrameRate(); }
void ToggleFullScreen() { WebToggleFullScreen(); }
bool IsFullScreen() { return WebIsFullScreen() != 0; }
void SetSharpScaling(bool sharp) { WebSetSharpScaling(sharp ? 1 : 0); }
void PlayerFileSaved(const std::string& hostPath) { WebPlayerFileSaved(hostPath.c_str()); }
void FramePresented(double workMs) { WebFramePresented(workMs); }
void MainLoopStarted() { WebMainLoopStarted(); }
double Now() { return emscripten_get_now(); }

}  // namespace platform::web

#endif
