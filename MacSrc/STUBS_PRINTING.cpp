// The host's printing (see STUBS_PRINTING.h).  Owns pageFormat.
#include "MacSrc/STUBS_PRINTING.h"

#include "Catalogues/STATE.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"

#include <cstring>

// Keeps the print session and settings as raw handles in the state record and runs the system's
// print dialogs on them. Initialize_Printing has to succeed before there is a session to hand to
// the dialogs, and Close_Printing gives it back. Both dialog functions create or validate their
// object first, then turn the user's answer into a status that PostPrintingErrors can take.
PMPageFormat pageFormat = nullptr;

namespace {

constexpr size_t kSettingsAt = 0;
constexpr size_t kContextAt = 8;

template <class T>
T handle_at(const State_str* state, size_t at)
{
    // The handle is copied byte by byte because the field is plain storage, not a pointer of type
    // T. A null state reads as a null handle.
    T value = nullptr;
    if (state)
        std::memcpy(&value, state->print_session.data() + at, sizeof value);
    return value;
}

template <class T>
void put_handle(State_str* state, size_t at, T value)
{
    if (state)
        std::memcpy(state->print_session.data() + at, &value, sizeof value);
}

// With 8-byte handles, 8 <= 8 keeps the settings clear of the context, and 8 + 8 <= 16 keeps the
// context inside the field.
static_assert(sizeof(PMPrintSession) <= kContextAt && kContextAt + sizeof(PMPrintSession) <= 16);

OSStatus dialog_answer(OSStatus err, Boolean accepted)
{
    // An error outranks the answer, as `accepted` means nothing when the dialog failed.
    if (err != noErr)
        return err;
    return accepted ? OSStatus(noErr) : kPMCancel;
}

}  // namespace

PMPrintSession print_context(const State_str* state)
{
    return handle_at<PMPrintSession>(state, kContextAt);
}

PMPrintSettings print_settings(const State_str* state)
{
    return handle_at<PMPrintSettings>(state, kSettingsAt);
}

void set_print_settings(State_str* state, PMPrintSettings settings)
{
    put_handle(state, kSettingsAt, settings);
}

long Initialize_Printing()
{
    if (!State)
        return 0;
    PMPrintSession context = nullptr;
    // On failure the field is not touched.
    if (PMCreateSession(&context) != noErr)
        return 0;
    put_handle(State, kContextAt, context);
    return 1;
}

long Close_Printing()
{
    PMPrintSession context = print_context(State);
    if (!context)
        return noErr;
    // The field is cleared before the release, so no stale handle stays behind and a second call
    // finds null and returns noErr.
    put_handle(State, kContextAt, PMPrintSession(nullptr));
    return PMRelease(context);
}

OSStatus DoPageSetupDialog(PMPrintSession context, PMPageFormat* format)
{
    if (!format)
        return paramErr;
    OSStatus err = noErr;
    // Should setting the defaults fail, the new format stays in *format, and the next call
    // validates it instead of making another.
    if (!*format) {
        err = PMCreatePageFormat(format);
        if (err == noErr)
            err = PMSessionDefaultPageFormat(context, *format);
    } else {
        err = PMSessionValidatePageFormat(context, *format, nullptr);
    }
    if (err != noErr)
        return err;
    Boolean accepted = false;
    err = PMSessionPageSetupDialog(context, *format, &accepted);
    return dialog_answer(err, accepted);
}

OSStatus DoPrintDialog(PMPrintSession context, PMPageFormat format, PMPrintSettings* settings)
{
    if (!settings)
        return paramErr;
    OSStatus err = noErr;
    if (!*settings) {
        err = PMCreatePrintSettings(settings);
        if (err == noErr)
            err = PMSessionDefaultPrintSettings(context, *settings);
        // A PDF is offered to be saved among the user's files.
        if (err == noErr && user_folderX())
            (*settings)->pdf = std::filesystem::path(user_folderX()) / "Printout.pdf";
    } else {
        err = PMSessionValidatePrintSettings(context, *settings, nullptr);
    }
    // This applies to kept settings too, so a page range chosen for an earlier print is not
    // offered again.
    if (err == noErr)
        err = PMSetPageRange(*settings, 1, 9999);
    if (err != noErr)
        return err;
    Boolean accepted = false;
    err = PMSessionPrintDialog(context, *settings, format, &accepted);
    return dialog_answer(err, accepted);
}

void PostPrintingErrors(OSStatus status)
{
    // A cancel comes through the same status as errors but is the user's own choice, so it gets no
    // message.
    if (status == noErr || status == kPMCancel)
        return;
    const std::string text = "The print did not succeed. " + PMErrorText(status);
    error_requesterX(State, text.c_str(), nullptr, kRequesterOkOnly, win::sky);
}
