#pragma once

// The C interface of the web page's module. Text goes in and out through two
// buffers: the page writes its entries, each by name, as UTF-16 code units
// at veldarin_entries(), a fixed one, and every function that answers in
// text writes UTF-8 at veldarin_text(), however long, and returns its length
// in bytes. Nothing is kept from one call to the next but that text.

#include <cstdint>

extern "C" {

// The page's entries, one after another in any order, each written as its
// name (the id of its field on the page, or "mode" for the recipe's), '=',
// its length in code units as one code unit, then those units: at most
// veldarin_entry_capacity() of them, one more than any entry may take, so
// that a longer field, cut there, is still refused as too long. An entry
// left out is one left empty.
char16_t* veldarin_entries();
// How many code units that buffer holds: every entry the module reads, once,
// at the longest.
std::uint32_t veldarin_entries_capacity();
std::uint32_t veldarin_entry_capacity();

// Every text below is written there whole, and stays there until the next
// function that answers in text is called (the address may change then).
const char* veldarin_text();

// Reads the first `count` code units of veldarin_entries() and answers in
// JSON, each part by name: "recipe", the mode of the recipe the "mode" entry
// chooses, where it is given; "refused", each refused entry's name with why,
// in the page's words; "read", each amount read, by its entry's name, as its
// digits (what the page's address keeps); then either "advice", the parts
// common/page_texts.hpp lists, or "waiting", what the plan waits for
// ("recipe", "stocks" or "refused"). With the gold and a price, the advice
// leads with the plan that earns the most; with a price alone, it names the
// cheapest purchase to a target the stock falls short of, and the steps
// after it. An entry of a name the module does not read stops it: the page
// and the module disagree.
std::uint32_t veldarin_answer(std::uint32_t count);

// Only the page's assembler reads this, from the build's module
// (veldarin_build.wasm), which the page does not carry: in JSON, what the page
// is built with, by name ("title", "shortTitle" where only a short one fits,
// each field's "labels" above their fields, the "recipes" with
// their "mode", "name" and units a box takes, the exchange "rates", and the
// console's "linesWithoutPlan").
std::uint32_t veldarin_page_facts();
}
