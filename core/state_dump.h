// Commands of scripted runs that reach into the game: a JSON dump of the game's
// state, a warp to any floor and an enemy put on a cell. Only scripted runs
// and tests use them; the kit hands them over through its script handler.
#pragma once

// Registers dump, warp and spawn with the kit's input-script reader.
void register_script_commands(void);

// The commands themselves ("dump FILE", "warp AREA FLOOR X Z", "spawn KIND X Z").
// Each answers false (and says why on stderr) when its arguments are refused:
// a floor without a map, a cell outside 1..58, a kind without a row in the
// enemy kind table.
bool script_dump_state(const char* path);
bool script_warp(int area, int floor, int x, int z);
bool script_spawn(int kind, int x, int z);
// "set story|flag|stone|scene INDEX VALUE": a progress byte, once-only flag,
// spirit stone count or floor scene value; "set clock|weekday|week|coin|hp 0
// VALUE" and "set enemy_hp SLOT VALUE" within the ranges the game and a save
// keep (the clock -1..9999, the money 0..999999, an enemy's HP 1..its
// maximum). False for an unknown name or index or a value out of range.
bool script_set_value(const char* what, int index, int value);
// "finish KIND": the last blow of a long fight; every live enemy of that kind
// goes down and is defeated as a finished enemy is. Answers how many.
int script_finish_enemies(int kind);
// Lays an object code on a cell of the current floor ("object X Z CODE");
// refused for a code outside 0..6000 or a cell outside 1..58.
bool script_place_object(int x, int z, int object);
// Runs one script line's command. Its numbers are whole decimal words within
// int32_t; a line with a word that is not, with too few or too many words, or
// naming an unknown command or value is refused with a line on stderr.
void run_script_command(const char* command, const char* args);
