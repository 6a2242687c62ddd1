// The library's private window messages.
#pragma once

#include <windows.h>

namespace vn {

enum PrivateMessage : UINT {
    kDragHandleBorder = 1146, // to a drag-handle control: its sizing border width
    kDragHandleGap = 1147,    // to a drag-handle control: the gap around the framed control
    kDragHandlePress = 1148,  // to a drag-handle control: a designer press or release to replay
    kMdiActivation = 1423,    // to an MDI child: wParam 1 activated, 0 deactivated
    kTrayCallback = 1424,     // to a form: lParam = the tray icon's mouse message
    kFormReady = 1425,        // to a form: becomes event 86
    kComponentSet = 1426,     // component host: attribute n = lParam
    kComponentGet = 1427,     // component host: attribute n
    kComponentText = 1428,    // component host: property text n changed
    kComponentNotify = 1429,  // component host: notification by sub-code
    kComponentCommandSet = 1430,
    kComponentCommandGet = 1431,
    kComponentChanged = 1432,   // component host: attribute n changed
    kThreadSent = 1524,         // a worker's sent event
    kThreadPosted = 1529,       // a worker's posted text
    kPostedEvent = 1534,        // VN_POSTEVENT
    kGetPrivateValue = 32868,   // to a custom control: private value wParam
    kSetPrivateValue = 32869,   // to a custom control: private value wParam = lParam
    kGetUserValue = 32870,      // to a subclassed window: user value wParam (1..7)
    kSetUserValue = 32871,      // to a subclassed window: user value wParam = lParam
    kStartPrivateTimer = 32872, // to a subclassed window: a private timer of wParam ticks of 45 ms
    kStopPrivateTimer = 32873,  // to a subclassed window: stops its private timer
};

} // namespace vn
