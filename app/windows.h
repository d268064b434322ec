#pragma once

// The fourteen windows of the program, for the application that makes and wires them.
#include "collections/add_to_dialog.h"
#include "collections/bookmarks_window.h"
#include "collections/list_editor.h"
#include "collections/list_runner.h"
#include "collections/new_folder_dialog.h"
#include "collections/tile_edit_dialog.h"
#include "help/help_window.h"
#include "help/source_window.h"
#include "mail/accounts_dialog.h"
#include "mail/address_book.h"
#include "mail/engine/mail_window.h"
#include "mainwindow/main_window.h"
#include "options/options_dialog.h"
#include "passwords/passwords_window.h"
