#pragma once
// The host services the library calls. The start-up services are bound by LoadFunctionPointers and
// are never nil afterwards (a host lacking one leaves the library inert); the others are resolved on
// first use and kept, and answer 0, false or nil when the host lacks them.
#include "plugin_abi.h"

extern PluginResolver gResolver;
extern bool g_RunningOnOS_X;
extern bool gPantherOrNewer;
extern uint32_t g_DoubleClickTime; // ticks

// Bound at start-up, in this order.
extern PluginLockStringFn LockString;
extern PluginUnlockStringFn UnlockString;
extern PluginUnlockObjectFn UnlockObject;
extern PluginLockObjectFn LockObject;
extern PluginControlBoolFn GetTabPanelVisible;
extern PluginControlBoolFn GetControlIsActive;
extern PluginGraphicsDrawPictureFn GraphicsDrawPicture;
extern PluginGraphicsColorFn ForeColorSetter;
extern PluginGraphicsPixelFn GraphicsPixelSetter;
extern PluginGraphicsBoolFn GraphicsUnderlineSetter;
extern PluginGraphicsBoolFn GraphicsBoldSetter;
extern PluginGraphicsBoolFn GraphicsItalicSetter;
extern PluginGraphicsIntFn GraphicsTextSizeSetter;
extern PluginGraphicsFontFn GraphicsTextFontSetter;
extern PluginDefaultControlFontFn PluginDefaultControlFont;
extern PluginDefaultControlFontSizeFn PluginDefaultControlFontSize;
extern PluginGraphicsDrawStringFn GraphicsDrawString;
extern PluginGraphicsTextAscentFn GraphicsTextAscent;
extern PluginGraphicsStringWidthFn GraphicsStringWidth;
extern PluginGraphicsRectFn GraphicsFillRect;
extern PluginSetGraphicsOriginFn SetGraphicsOrigin;
extern PluginGetGraphicsOriginFn GetGraphicsOrigin;
extern PluginGraphicsBoolFn graphicsUseOldRendererSetter;
extern PluginRefreshControlFn RefreshControl;
extern PluginLoadObjectMethodFn LoadObjectMethod;
extern PluginIsCMMClickFn IsCMMClick;

// Binds the start-up services; false when a required one is missing.
bool LoadFunctionPointers();

// Resolved on first use.
namespace Host {
double HostVersion();
bool RegisterClass(PluginClassDefinition* definition);
bool RegisterControl(PluginControlDefinition* definition);
// A new instance by class name, with one reference for the caller.
PluginObject NewInstance(const char* className);
PluginFunction GetEventInstance(PluginControl instance, const PluginEventDefinition* event);
void* GetClassData(PluginObject object, const PluginClassDefinition* definition);
void* GetControlData(PluginControl instance, const PluginControlDefinition* definition);
// The control's rectangle in window coordinates (all 0 when the host cannot tell).
PluginRect GetControlBounds(PluginControl instance);
bool GetControlVisible(PluginControl instance);
bool GetControlEnabled(PluginControl instance);
// The control's graphics, with a reference the caller drops.
PluginObject GetControlGraphics(PluginControl instance);
void SetControlFocus(PluginControl instance);
bool InRuntime();
void* GetControlWindow(PluginControl instance);
void* GetWindowHandle(void* window);
PluginObject NewPicture(int32_t width, int32_t height, int32_t depth);
PluginObject PictureGraphics(PluginObject picture);
void SelectGraphics(PluginObject graphics);
bool LockPictureDescription(PluginObject picture, PluginPictureDescription* description);
void UnlockPictureDescription(PluginObject picture);
void GraphicsDrawLine(PluginObject graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// System facts.
bool Gestalt(uint32_t selector, int32_t* response);
uint32_t GetDblTime();
uint32_t TickCount();
bool GetThemeBrushAsColor(int16_t brush, int16_t depth, bool colorDevice, PluginRGBColor* color);
} // namespace Host
