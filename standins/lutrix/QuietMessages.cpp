/*
 * Takes the stream printers off OpenCASCADE's default messenger; simultaneous first callers wait
 * until it is done.
 */
#include "standins/lutrix/QuietMessages.h"

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>

#include <mutex>

void QuietMessages()
{
    static std::once_flag once;
    std::call_once(once, [] { Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream)); });
}
