// Control Manager of the stand-in: push buttons, check boxes, radio buttons, scroll bars and
// pop-up menu buttons in a window's control list (WindowRecord::controlList), drawn in the
// window's port in the managers' flat look, found and tracked with the mouse.  Closing a
// window disposes of its controls.  Rectangles and points are the owner's local coordinates.
//
// Metrics: push buttons are rounded boxes (8-pixel corners) with their title centred; check
// boxes and radio buttons a 12-pixel box or disc at the left, vertically centred, their title
// 18 pixels from the left; scroll bars are vertical when taller than wide, with square arrow
// buttons at both ends as thick as the bar and a square thumb in the track between; pop-up
// menu buttons show their title in the first contrlMax pixels given at creation, then a
// rounded box with the chosen item and a down arrow.  A control is inactive with hilite 255,
// and a scroll bar whose maximum does not exceed its minimum shows no thumb.
//
// Pop-up menu buttons (popupMenuProc) are made as the classic ones: at creation the minimum
// names the menu (a menu already in the Menu Manager's lists, else 'MENU' of that id, put into
// the hierarchical list) and the maximum is the title's width; afterwards the minimum is 1,
// the maximum the number of items and the value the chosen item (1 at first).
#pragma once

#include "Menus.h"
#include "ResourceLayouts.h"
#include "Windows.h"

using ControlActionProcPtr = void (*)(ControlHandle theControl, short partCode);
using ControlActionUPP = ControlActionProcPtr;
// TrackControl: use the control's own action procedure (SetControlAction).
inline const ControlActionUPP kControlUseOwnAction = reinterpret_cast<ControlActionUPP>(-1);

struct ControlRecord {
    ControlHandle nextControl;
    WindowPtr contrlOwner;
    Rect contrlRect;
    Boolean contrlVis;
    UInt8 contrlHilite;  // 0 active, a part code while pressed, 255 inactive
    short contrlValue;
    short contrlMin;
    short contrlMax;
    short procID;
    ControlActionUPP contrlAction;
    long contrlRfCon;
    Str255 contrlTitle;
    MenuHandle popupMenu;  // pop-up menu buttons
    short popupTitleWidth;
};

// Part codes.
enum : short {
    kControlNoPart = 0,
    kControlMenuPart = 2,
    kControlButtonPart = 10,
    kControlCheckBoxPart = 11,
    kControlUpButtonPart = 20,
    kControlDownButtonPart = 21,
    kControlPageUpPart = 22,
    kControlPageDownPart = 23,
    kControlIndicatorPart = 129,
    kControlDisabledPart = 254,
    kControlInactivePart = 255,
};
enum : short {
    inButton = kControlButtonPart,
    inCheckBox = kControlCheckBoxPart,
    inUpButton = kControlUpButtonPart,
    inDownButton = kControlDownButtonPart,
    inPageUp = kControlPageUpPart,
    inPageDown = kControlPageDownPart,
    inThumb = kControlIndicatorPart,
};

// Makes a control at the end of the window's list; drawn at once when visible.  Null for an
// unknown kind or a null window.
ControlHandle NewControl(WindowPtr owningWindow, const Rect* boundsRect, ConstStr255Param controlTitle,
                         Boolean initiallyVisible, short initialValue, short minimumValue, short maximumValue,
                         short procID, long controlReference);
// A control from 'CNTL' controlID; null when it is missing or damaged.
ControlHandle GetNewControl(short controlID, WindowPtr owningWindow);
void DisposeControl(ControlHandle theControl);
void KillControls(WindowPtr theWindow);

void ShowControl(ControlHandle theControl);
void HideControl(ControlHandle theControl);
Boolean IsControlVisible(ControlHandle theControl);
void MoveControl(ControlHandle theControl, short h, short v);
void SizeControl(ControlHandle theControl, short w, short h);
Rect* GetControlBounds(ControlHandle theControl, Rect* bounds);
// Draws every visible control of the window, in the order they were made.
void DrawControls(WindowPtr theWindow);
void Draw1Control(ControlHandle theControl);
// 0 makes the control active, a part code shows that part pressed, 255 makes it inactive.
void HiliteControl(ControlHandle theControl, short hiliteState);
short GetControlHilite(ControlHandle theControl);

// The visible, active control under thePoint and the part hit; 0 (and a null control) when
// none.
short FindControl(Point thePoint, WindowPtr theWindow, ControlHandle* theControl);
short TestControl(ControlHandle theControl, Point testPoint);
// Tracks a press in the control from startPoint until the button is released; returns the
// part when it was released in the part pressed (the thumb: always its part), else 0.
// Buttons, check boxes and radio buttons show pressed while the pointer is over them; a
// check box does not change its own value.  Scroll-bar arrows and page areas call the action
// procedure at once and again while the button is held over them (after 12 ticks, then every
// 4 ticks); the thumb follows the pointer, setting the value as it goes and calling the
// action procedure after each change.  A pop-up menu button pops its menu up with the chosen
// item over the box and takes the new choice as its value.  actionProc may be null, or
// kControlUseOwnAction for the control's own procedure.
short TrackControl(ControlHandle theControl, Point startPoint, ControlActionUPP actionProc);

// Values are kept within minimum ... maximum; a visible control is redrawn when they change.
short GetControlValue(ControlHandle theControl);
void SetControlValue(ControlHandle theControl, short newValue);
short GetControlMinimum(ControlHandle theControl);
void SetControlMinimum(ControlHandle theControl, short newMinimum);
short GetControlMaximum(ControlHandle theControl);
void SetControlMaximum(ControlHandle theControl, short newMaximum);
long GetControlReference(ControlHandle theControl);
void SetControlReference(ControlHandle theControl, long data);
void GetControlTitle(ControlHandle theControl, Str255 title);
void SetControlTitle(ControlHandle theControl, ConstStr255Param title);
ControlActionUPP GetControlAction(ControlHandle theControl);
void SetControlAction(ControlHandle theControl, ControlActionUPP actionProc);
MenuHandle GetControlPopupMenuHandle(ControlHandle theControl);
