// Dialog resources of a test's own: a 'DLOG' and its 'DITL' added to a scratch resource file,
// visible at the given global rectangle, so that a test can make the dialog with GetNewDialog.
#pragma once

#include "Support/ScratchResources.h"
#include "Toolbox/ResourceLayouts.h"
#include "Toolbox/Windows.h"

#include <string>
#include <vector>

inline DialogItemResource fixture_item(UInt8 type, Rect bounds, std::string text = "", SInt16 resource_id = 0)
{
    DialogItemResource item;
    item.type = type;
    item.bounds = bounds;
    item.text = std::move(text);
    item.resourceID = resource_id;
    return item;
}

inline void add_fixture_dialog(ScratchResources& resources, short id, Rect bounds,
                               std::vector<DialogItemResource> items, bool visible = true)
{
    DialogResource window;
    window.bounds = bounds;
    window.procID = movableDBoxProc;
    window.visible = visible;
    window.title = "Fixture";
    window.itemsID = id;
    std::vector<UInt8> bytes = EncodeDialogResource(window);
    resources.add(FourCC("DLOG"), id, std::string(bytes.begin(), bytes.end()));
    DialogItemListResource list;
    list.items = std::move(items);
    bytes = EncodeDialogItemListResource(list);
    resources.add(FourCC("DITL"), id, std::string(bytes.begin(), bytes.end()));
}
