// Where the panes' buttons and posted commands go after their own handlers: the application
// object's router when there is one (the program), else the active document (tests, no shell).
#pragma once

class ICommandTarget;

ICommandTarget* ApplicationCommandRoute();
