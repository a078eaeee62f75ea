/*
 * plugin_abi.h: the boundary between the Vorlane host and a control plug-in library.
 *
 * The library exports one symbol, PluginMain, and sees the host only through this header and the
 * services the host resolves by name. The header is plain C (it compiles as C and as C++).
 *
 * Calling convention of a declared member (method, property accessor, event handler): a C function
 * taking the object or control instance first, then the declared parameters in order, mapped as
 *   Integer -> int32_t, Boolean -> bool, Color -> PluginColor (0xRRGGBB), Double -> double,
 *   String -> PluginString, any class (TreeViewNode, Picture, ObjectArray, ...) -> PluginObject,
 *   ByRef X -> pointer to X;
 * the declared result the same way ("as Boolean" -> bool, no result -> void). The setter of an
 * assignable method takes the method's parameters, then the value; a property getter takes the
 * owner and answers the value, a property setter takes the owner and the value.
 *
 * References: objects and strings are reference counted. A parameter is borrowed: the callee adds a
 * reference only when it stores the value. A result carries one reference for the caller, which
 * drops it when done. nil (NULL) is a valid object and the empty string.
 */
#ifndef VORLANE_PLUGIN_ABI_H
#define VORLANE_PLUGIN_ABI_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Handles --------------------------------------------------------------------------------- */

/* A reference-counted host object: a plug-in class instance, a control, a picture, a graphics, a
 * container, a drag item, a variant. Controls are objects too. */
typedef struct HostObject* PluginObject;
/* A control instance as passed to every control function. */
typedef PluginObject PluginControl;
/* A reference-counted host string (UTF-8 inside the host); nil is the empty string. */
typedef struct HostString* PluginString;
/* A colour as 0xRRGGBB. */
typedef uint32_t PluginColor;

/* Any function crossing the boundary travels as this type and is cast to its real signature. */
typedef void (*PluginFunction)(void);

/* The resolver the host hands to PluginMain: the service of that name, or nil. */
typedef PluginFunction (*PluginResolver)(const char* name);
/* The library's one exported entry point. */
typedef void (*PluginMainFunction)(PluginResolver resolver);

/* Getter or setter value telling the host to read or write the property's field directly. */
#define PLUGIN_FIELD_ACCESS ((PluginFunction)(intptr_t)-1)

/* The record version of the definitions below. */
#define PLUGIN_RECORD_VERSION 6
/* The plug-in interface version a library reports through "RegisterPluginVersion". */
#define PLUGIN_INTERFACE_VERSION 6

/* ---- Registration records (the host keeps pointers to them; it writes only dataOffset) ------- */

typedef struct PluginPropertyDefinition {
    const char* group; /* nil: no group */
    const char* name;
    const char* type; /* "Boolean", "Integer", "Color", "String", "Variant", "Picture" */
    int32_t flags;
    PluginFunction getter; /* a function, PLUGIN_FIELD_ACCESS, or nil */
    PluginFunction setter; /* a function, PLUGIN_FIELD_ACCESS, or nil (read-only) */
    intptr_t field;        /* offset of the field inside the owner's record */
    const char* editor;    /* unused: nil */
    int32_t enumCount;
    const char* const* enumTexts;
} PluginPropertyDefinition;

typedef struct PluginMethodDefinition {
    PluginFunction function;
    PluginFunction setter;   /* nil unless the method is also assignable */
    const char* declaration; /* e.g. "AppendNode(node as TreeViewNode)" */
} PluginMethodDefinition;

typedef struct PluginEventDefinition {
    const char* declaration; /* e.g. "SelectionChanged()" */
    intptr_t reserved;
} PluginEventDefinition;

/* A host control event that the control handles itself. */
typedef struct PluginEventInstanceDefinition {
    const char* name; /* e.g. "MouseMove" */
    PluginFunction handler;
} PluginEventInstanceDefinition;

typedef struct PluginClassDefinition {
    int32_t version; /* PLUGIN_RECORD_VERSION */
    const char* name;
    const char* superName;      /* nil: no superclass */
    int32_t dataSize;           /* size of the class's own record */
    intptr_t dataOffset;        /* filled by the host: place of that record inside an object */
    PluginFunction constructor; /* void (PluginObject), run base-first on a zero-filled record */
    PluginFunction destructor;  /* void (PluginObject), run derived-first */
    const PluginPropertyDefinition* properties;
    int32_t propertyCount;
    const PluginMethodDefinition* methods;
    int32_t methodCount;
} PluginClassDefinition;

typedef void (*PluginControlFn)(PluginControl control);
typedef bool (*PluginMouseDownFn)(PluginControl control, int32_t x, int32_t y, int32_t modifiers);
typedef void (*PluginMouseFn)(PluginControl control, int32_t x, int32_t y);
typedef bool (*PluginKeyDownFn)(PluginControl control, int32_t charCode, int32_t keyCode, int32_t modifiers);
typedef void (*PluginDrawIntoFn)(PluginControl control, PluginObject graphics);
typedef void (*PluginStateChangedFn)(PluginControl control, uint32_t flags);
typedef bool (*PluginMouseWheelFn)(PluginControl control, int32_t x, int32_t y, int32_t delta);

/* State-change flag bits passed to stateChanged. */
#define PLUGIN_STATE_ACTIVATION 1u
#define PLUGIN_STATE_ENABLED 2u
#define PLUGIN_STATE_VISIBILITY 4u
#define PLUGIN_STATE_BOUNDS 8u

/* Modifier bits of mouse and key calls. */
#define PLUGIN_MODIFIER_COMMAND 0x100
#define PLUGIN_MODIFIER_SHIFT 0x200
#define PLUGIN_MODIFIER_OPTION 0x800
#define PLUGIN_MODIFIER_CONTROL 0x1000

/* The 32 behaviour slots of a control. Mouse, key and wheel coordinates are window coordinates. */
typedef struct PluginControlBehaviour {
    PluginControlFn constructorFunction; /*  0: data zero-filled before */
    PluginControlFn destructorFunction;  /*  1 */
    PluginControlFn redrawFunction;      /*  2 */
    PluginMouseDownFn clickFunction;     /*  3: true = track the press */
    PluginMouseFn mouseDragFunction;     /*  4 */
    PluginMouseFn mouseUpFunction;       /*  5 */
    PluginControlFn gotFocusFunction;    /*  6 */
    PluginControlFn lostFocusFunction;   /*  7 */
    PluginKeyDownFn keyDownFunction;     /*  8: true = key taken */
    PluginControlFn openFunction;        /*  9 */
    PluginControlFn closeFunction;       /* 10 */
    PluginFunction unused11;
    PluginDrawIntoFn drawIntoFunction;         /* 12: draw into a given graphics */
    PluginFunction unused13[6];                /* 13-18 */
    PluginStateChangedFn stateChangedFunction; /* 19 */
    PluginFunction unused20[2];                /* 20-21 */
    PluginMouseWheelFn mouseWheelFunction;     /* 22 */
    PluginFunction unused23[9];                /* 23-31 */
} PluginControlBehaviour;

typedef struct PluginControlDefinition {
    int32_t version; /* PLUGIN_RECORD_VERSION */
    const char* name;
    int32_t dataSize; /* size of the instance record */
    int32_t flags;
    int32_t palettePicture;
    int32_t paletteDownPicture;
    int32_t defaultWidth;
    int32_t defaultHeight;
    const PluginPropertyDefinition* properties;
    int32_t propertyCount;
    const PluginMethodDefinition* methods;
    int32_t methodCount;
    const PluginEventDefinition* events;
    int32_t eventCount;
    const PluginControlBehaviour* behaviour;
    intptr_t dataOffset; /* filled by the host: place of the instance record */
    const PluginEventInstanceDefinition* eventInstances;
    int32_t eventInstanceCount;
} PluginControlDefinition;

/* ---- Small value records used by services ---------------------------------------------------- */

typedef struct PluginRect {
    int32_t left, top, right, bottom;
} PluginRect;

typedef struct PluginRGBColor {
    uint16_t red, green, blue; /* 0..65535 each */
} PluginRGBColor;

typedef struct PluginPictureDescription {
    int32_t width, height, depth;
    PluginObject port; /* the picture's graphics, no reference added */
} PluginPictureDescription;

/* ---- Services (resolve by the quoted name) --------------------------------------------------- */

/* Objects and strings */
typedef void (*PluginLockStringFn)(PluginString s);   /* "LockString" */
typedef void (*PluginUnlockStringFn)(PluginString s); /* "UnlockString" */
typedef void (*PluginLockObjectFn)(PluginObject o);   /* "LockObject" */
typedef void (*PluginUnlockObjectFn)(PluginObject o); /* "UnlockObject" */
typedef void* (*PluginGetClassDataFn)(PluginObject o,
                                      const PluginClassDefinition* c); /* "GetClassData": nil unless o is of class c */
typedef void* (*PluginGetControlDataFn)(PluginControl c, const PluginControlDefinition* d); /* "GetControlData" */
typedef PluginObject (*PluginNewInstanceFn)(const char* className); /* "PluginNewInstance" (+1 ref) */
typedef PluginFunction (*PluginLoadObjectMethodFn)(PluginObject o, const char* declaration); /* "LoadObjectMethod" */

/* Registration and host facts */
typedef void (*PluginRegisterPluginVersionFn)(int32_t version);      /* "RegisterPluginVersion" */
typedef bool (*PluginRegisterClassFn)(PluginClassDefinition* c);     /* "PluginRegisterClass" */
typedef bool (*PluginRegisterControlFn)(PluginControlDefinition* c); /* "PluginRegisterControl" */
typedef double (*PluginHostVersionFn)(void);                         /* "HostVersion" */
typedef bool (*PluginInRuntimeFn)(void);                             /* "InRuntime" */
typedef PluginFunction (*PluginGetEventInstanceFn)(PluginControl c,
                                                   const PluginEventDefinition* e); /* "GetEventInstance" */

/* Controls */
typedef void (*PluginGetControlBoundsFn)(PluginControl c, PluginRect* windowBounds); /* "GetControlBounds" */
typedef bool (*PluginControlBoolFn)(
    PluginControl c); /* "GetControlVisible", "GetControlEnabled", "controlActiveGetter", "GetTabPanelVisible" */
typedef PluginObject (*PluginGetControlGraphicsFn)(PluginControl c); /* "GetControlGraphics" (+1 ref) */
typedef void (*PluginSetControlFocusFn)(PluginControl c);            /* "SetControlFocus" */
typedef void (*PluginRefreshControlFn)(PluginControl c);             /* "RefreshControl" */
typedef void* (*PluginGetControlWindowFn)(PluginControl c);          /* "getControlWindow": opaque */
typedef void* (*PluginGetWindowHandleFn)(void* window);              /* "GetWindowHandle": opaque */
typedef bool (*PluginIsCMMClickFn)(void);                            /* "IsCMMClick" */

/* Graphics and pictures */
typedef void (*PluginGraphicsColorFn)(PluginObject g, PluginColor c); /* "graphicsForeColorSetter" */
typedef void (*PluginGraphicsPixelFn)(PluginObject g, int32_t x, int32_t y, PluginColor c); /* "graphicsPixelSetter" */
typedef void (*PluginGraphicsBoolFn)(
    PluginObject g,
    bool
        on); /* "graphicsBoldSetter", "graphicsItalicSetter", "graphicsUnderlineSetter", "graphicsUseOldRendererSetter" */
typedef void (*PluginGraphicsIntFn)(PluginObject g, int32_t value);      /* "graphicsTextSizeSetter" */
typedef void (*PluginGraphicsFontFn)(PluginObject g, PluginString font); /* "graphicsTextFontSetter" */
typedef PluginString (*PluginDefaultControlFontFn)(void);                /* "PluginDefaultControlFont" (+1 ref) */
typedef int32_t (*PluginDefaultControlFontSizeFn)(void);                 /* "PluginDefaultControlFontSize" */
typedef void (*PluginGraphicsDrawStringFn)(PluginObject g, PluginString s, int32_t x, int32_t y,
                                           int32_t wrapWidth);                  /* "GraphicsDrawString" */
typedef int32_t (*PluginGraphicsTextAscentFn)(PluginObject g);                  /* "GraphicsTextAscent" */
typedef int32_t (*PluginGraphicsStringWidthFn)(PluginObject g, PluginString s); /* "GraphicsStringWidth" */
typedef void (*PluginGraphicsRectFn)(PluginObject g, int32_t x, int32_t y, int32_t width,
                                     int32_t height); /* "GraphicsFillRect" */
typedef void (*PluginGraphicsDrawLineFn)(PluginObject g, int32_t x1, int32_t y1, int32_t x2,
                                         int32_t y2); /* "RuntimeGraphicsDrawLine" */
typedef void (*PluginGraphicsDrawPictureFn)(PluginObject g, PluginObject picture, int32_t x, int32_t y, int32_t width,
                                            int32_t height, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                                            int32_t sourceHeight);                 /* "GraphicsDrawPicture" */
typedef void (*PluginSetGraphicsOriginFn)(PluginObject g, int32_t x, int32_t y);   /* "SetGraphicsOrigin" */
typedef void (*PluginGetGraphicsOriginFn)(PluginObject g, int32_t* x, int32_t* y); /* "GetGraphicsOrigin" */
typedef void (*PluginSelectGraphicsFn)(PluginObject g);                            /* "SelectGraphics": current port */
typedef PluginObject (*PluginNewPictureFn)(int32_t width, int32_t height, int32_t depth); /* "newPicture" (+1 ref) */
typedef PluginObject (*PluginPictureGraphicsFn)(PluginObject picture); /* "pluginPictureGraphicsGetter" (+1 ref) */
typedef bool (*PluginLockPictureDescriptionFn)(PluginObject picture,
                                               PluginPictureDescription* d); /* "lockPictureDescription" */
typedef void (*PluginUnlockPictureDescriptionFn)(PluginObject picture);      /* "unlockPictureDescription" */

/* System facts: stand-ins for the system calls of the original platform */
typedef int32_t (*PluginGestaltFn)(uint32_t selector, int32_t* response); /* "Gestalt": 0 = answered */
typedef uint32_t (*PluginTicksFn)(void); /* "GetDblTime", "TickCount": ticks of 1/60 s */
typedef int32_t (*PluginGetThemeBrushAsColorFn)(int16_t brush, int16_t depth, bool colorDevice,
                                                PluginRGBColor* color); /* "GetThemeBrushAsColor": 0 = answered */

/* Theme brushes understood by "GetThemeBrushAsColor". */
#define PLUGIN_BRUSH_PRIMARY_HIGHLIGHT (-3)
#define PLUGIN_BRUSH_SECONDARY_HIGHLIGHT (-4)
#define PLUGIN_BRUSH_ALTERNATE_PRIMARY_HIGHLIGHT (-5)

/* Theme drawing: stand-ins for the system's theme services. Calls without a graphics draw into the
 * current port ("SelectGraphics") and take window coordinates; the port maps them to its pixels. */
typedef struct PluginThemeTrack {
    int32_t kind;      /* 0: the medium scroll bar */
    PluginRect bounds; /* the track, between the arrows */
    int32_t min, max, value;
    int32_t attributes;  /* PLUGIN_TRACK_SHOW_THUMB, PLUGIN_TRACK_HORIZONTAL */
    int32_t enableState; /* 0 active, 1 disabled */
    int32_t viewSize;    /* the page, for the thumb's length */
    int32_t pressState;  /* PLUGIN_PRESS_* of the arrow drawn pressed, 0 none */
} PluginThemeTrack;

#define PLUGIN_TRACK_HORIZONTAL 1
#define PLUGIN_TRACK_SHOW_THUMB 4
#define PLUGIN_PRESS_TOP_OUTSIDE_ARROW 0x01
#define PLUGIN_PRESS_TOP_INSIDE_ARROW 0x02
#define PLUGIN_PRESS_BOTTOM_INSIDE_ARROW 0x20
#define PLUGIN_PRESS_BOTTOM_OUTSIDE_ARROW 0x40

/* Scroll-bar parts answered by the hit tests. */
#define PLUGIN_PART_UP_ARROW 20
#define PLUGIN_PART_DOWN_ARROW 21
#define PLUGIN_PART_PAGE_UP 22
#define PLUGIN_PART_PAGE_DOWN 23
#define PLUGIN_PART_UP_ARROW_INSIDE 28
#define PLUGIN_PART_DOWN_ARROW_INSIDE 29
#define PLUGIN_PART_THUMB 129

/* Theme buttons. */
#define PLUGIN_BUTTON_CHECKBOX 1
#define PLUGIN_BUTTON_DISCLOSURE 6
#define PLUGIN_BUTTON_LIST_HEADER 10
#define PLUGIN_BUTTON_STATE_INACTIVE 0
#define PLUGIN_BUTTON_STATE_ACTIVE 1
#define PLUGIN_BUTTON_STATE_PRESSED 2

typedef int32_t (*PluginDrawThemeScrollBarArrowsFn)(
    const PluginRect* bounds, int32_t enableState, int32_t pressState, bool horizontal,
    PluginRect* trackBounds); /* "DrawThemeScrollBarArrows": 0 = drawn */
typedef bool (*PluginHitTestThemeScrollBarArrowsFn)(const PluginRect* bounds, int32_t enableState, int32_t pressState,
                                                    bool horizontal, int32_t x, int32_t y, PluginRect* trackBounds,
                                                    int32_t* part);       /* "HitTestThemeScrollBarArrows" */
typedef int32_t (*PluginDrawThemeTrackFn)(const PluginThemeTrack* track); /* "DrawThemeTrack": 0 = drawn */
typedef bool (*PluginHitTestThemeTrackFn)(const PluginThemeTrack* track, int32_t x, int32_t y,
                                          int32_t* part); /* "HitTestThemeTrack" */
typedef bool (*PluginGetThemeTrackThumbRectFn)(
    const PluginThemeTrack* track, PluginRect* thumb); /* "GetThemeTrackThumbRect": bounding box of the thumb */
typedef void (*PluginDrawThemeFrameFn)(const PluginRect* bounds,
                                       int32_t state); /* "DrawThemeListBoxFrame" (1 active) */
typedef void (*PluginDrawThemeFocusRectFn)(const PluginRect* bounds,
                                           bool draw); /* "DrawThemeFocusRect": draw or erase */
/* A theme button (kind PLUGIN_BUTTON_*, value 0 off/collapsed, 1 on/expanded, 2 mixed, state
 * PLUGIN_BUTTON_STATE_*) in a graphics, in its own coordinates; nil graphics: the current port in
 * window coordinates. */
typedef void (*PluginDrawThemeButtonFn)(PluginObject g, const PluginRect* bounds, int32_t kind, int32_t value,
                                        int32_t state); /* "DrawThemeButton" */
/* The bounding box of a theme button as "DrawThemeButton" draws it in bounds (the same coordinates);
 * false for a kind the host does not draw. */
typedef bool (*PluginGetThemeButtonShapeFn)(const PluginRect* bounds, int32_t kind, int32_t value, int32_t state,
                                            PluginRect* shape); /* "GetThemeButtonShape" */

/* ---- Methods of the host containers, found with "LoadObjectMethod" by declaration ------------- */
/* An ObjectArray inserts and removes at either end without moving the other elements; elsewhere
 * the elements on the shorter side move. */

typedef void (*PluginArrayAppendFn)(PluginObject array, PluginObject item); /* "Append(item as Object)" */
typedef int32_t (*PluginCountFn)(PluginObject self);                        /* "Count() as Integer" */
typedef PluginObject (*PluginGetAtFn)(
    PluginObject self,
    int32_t index); /* "GetAt(n as Integer) as Object", "Item(Index as Integer) as Object" (+1 ref) */
typedef void (*PluginArrayInsertFn)(PluginObject array, int32_t where,
                                    PluginObject item); /* "Insert(Where as Integer,item as Object)" */
typedef void (*PluginRemoveAtFn)(PluginObject self,
                                 int32_t index); /* "RemoveAt(Where as Integer)", "Remove(Index as Integer)" */
typedef void (*PluginSwapFn)(PluginObject array, int32_t a,
                             int32_t b);                    /* "Swap(indexA as Integer,indexB as Integer)" */
typedef void (*PluginMoveFirstFn)(PluginObject collection); /* "MoveFirst()" */
typedef void (*PluginRemoveByObjectFn)(PluginObject collection, PluginObject key); /* "Remove(key as Object)" */
typedef void (*PluginAddByObjectFn)(PluginObject collection, PluginObject item,
                                    PluginObject key);                     /* "Add(item as Object,key as Object)" */
typedef bool (*PluginExistsFn)(PluginObject collection, PluginObject key); /* "Exists(key as Object) as Boolean" */

#ifdef __cplusplus
}
#endif

#endif /* VORLANE_PLUGIN_ABI_H */
