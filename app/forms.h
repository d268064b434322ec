#pragma once

// The fourteen windows of the program, each with its one global instance.
#include "collections/addfav1.h"
#include "collections/addfolder1.h"
#include "collections/addlist1.h"
#include "collections/bookmarks1.h"
#include "collections/delrenfav1.h"
#include "collections/runlist1.h"
#include "help/helpwin1.h"
#include "help/htmlview1.h"
#include "mail/emailaddr1.h"
#include "mail/emailset1.h"
#include "mail/engine/email1.h"
#include "mainwindow/quillon1.h"
#include "options/setoptn1.h"
#include "passwords/passwords1.h"
