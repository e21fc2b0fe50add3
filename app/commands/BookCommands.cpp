/*
 * Hands an address-book command id from one handler to the next until one of them takes it.
 */
#include "app/commands/BookCommands.h"

#include "app/commands/AddressPartCommands.h"
#include "app/commands/AssistCommands.h"
#include "app/commands/BulkEntryCommand.h"
#include "app/commands/BulkToolCommands.h"
#include "app/commands/CellMarkCommands.h"
#include "app/commands/DuplicateCheckCommand.h"
#include "app/commands/FilterMenuCommands.h"
#include "app/commands/ListEditorCommands.h"
#include "app/commands/QuickFilterCommands.h"
#include "app/commands/RecordCommands.h"

bool RunBookCommand(UINT id, IBookCommandUi& ui)
{
    // The chain stops at the first handler that answers true, so the ones after it are not even
    // constructed, and the order decides should two know the same id.
    return CRecordCommands(ui).Run(id) || CCellMarkCommands(ui).Run(id) || CAddressPartCommands(ui).Run(id) ||
           CQuickFilterCommands(ui).Run(id) || CFilterMenuCommands(ui).Run(id) ||
           RunBulkEntryCommand(id, ui) || RunDuplicateCheckCommand(id, ui) || RunListEditorCommand(id, ui) || CAssistCommands(ui).Run(id) ||
           RunBulkToolCommand(id, ui);
}
