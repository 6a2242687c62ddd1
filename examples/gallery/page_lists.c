/* The lists page: a list box filled from an array and searched, a list view sorted by the column
 * clicked, and a tree view that tells which item is chosen and can be emptied and filled again. */
#include "gallery.h"

#include <stdio.h>
#include <string.h>

/* Fills a list box, a list view and a tree view from constant tables, then searches, sorts and
   reads them back as the user clicks. The design routine creates the controls first and fills them
   last; after that, event sends each click or change to a helper, which writes to the status line
   or to the label beside the tree. The last hit of the search and the last sorted column with its
   direction are kept in static variables, so repeated clicks go on from there. */
#define PAGE "lists"

enum {
    FRUIT_LABEL_ID = 200,
    FRUIT_ID,
    SEARCH_ID,
    FIND_ID,
    FILES_LABEL_ID = 210,
    FILES_ID,
    TREE_LABEL_ID = 220,
    TREE_ID,
    CLEAR_ID,
    FILL_ID,
    EXPAND_ID,
    CHOSEN_ID
};

static const char *const fruit[] = {"Apple",      "Apricot",   "Banana", "Blackberry", "Cherry",    "Damson",
                                    "Elderberry", "Fig",       "Grape",  "Greengage",  "Lemon",     "Mango",
                                    "Medlar",     "Mulberry",  "Orange", "Peach",      "Pear",      "Plum",
                                    "Quince",     "Raspberry", "Rowan",  "Sloe",       "Strawberry"};
/* An enum constant rather than a variable, so that it can size the array in fill_fruit. The table
   has 23 entries. */
enum { FRUITS = (int)(sizeof fruit / sizeof fruit[0]) };

/* The columns follow the titles given to VN_LISTVIEW: name, size, kind. Sizes are strings and sort
   as such, so "1210" comes before "14", and "14" before "3". */
static const char *const files[][3] = {
    {"report.txt", "14", "Text"},     {"logo.bmp", "1210", "Picture"},  {"notes.txt", "3", "Text"},
    {"budget.csv", "88", "Table"},    {"setup.exe", "5120", "Program"}, {"readme.txt", "7", "Text"},
    {"photo.bmp", "2306", "Picture"}, {"tools.dll", "640", "Library"},
};
enum { FILES = (int)(sizeof files / sizeof files[0]) };

/* No column has the number -1, so the first click on any title sorts in ascending order. */
static int sorted_column = -1, descending;
/* Index of the last hit, or -1 for none; the search starts one past it, which is then item 0. */
static int found_at = -1;

static void fill_fruit(void)
{
    VNTEXT texts[FRUITS];
    VNTEXTARRAY array;
    memset(&array, 0, sizeof array);
    for (int i = 0; i < FRUITS; ++i)
        texts[i] = text(fruit[i]);
    array.elements = texts;
    array.flags = VN_ARRAY_DIMENSIONED;
    /* Element 1 of the array is texts[0], and the upper bound is therefore the count itself. */
    array.lower = 1;
    array.upper = FRUITS;
    VN_ADDLIST(text(PAGE), FRUIT_ID, &array, 1, FRUITS);
    /* The array only points at these strings, so they must last until VN_ADDLIST has returned;
       they are then released here. */
    for (int i = 0; i < FRUITS; ++i)
        SysFreeString(texts[i]);
}

static void fill_files(void)
{
    for (int row = 0; row < FILES; ++row) {
        /* Column 0 goes in first because it creates the row; a Windows list view accepts the text
           of further columns only for a row that exists. */
        VN_ADDLVITEM(text(PAGE), FILES_ID, text(files[row][0]), 0, row, 0, text(""));
        VN_ADDLVITEM(text(PAGE), FILES_ID, text(files[row][1]), 0, row, 1, text(""));
        VN_ADDLVITEM(text(PAGE), FILES_ID, text(files[row][2]), 0, row, 2, text(""));
    }
}

static void fill_tree(void)
{
    static const char *const kinds[][4] = {{"Fruit", "Apple", "Pear", "Plum"},
                                           {"Vegetables", "Carrot", "Leek", "Onion"},
                                           {"Herbs", "Basil", "Mint", "Sage"}};
    for (int i = 0; i < 3; ++i) {
        /* Parent 0 puts the kind at the top level. The handle returned is what hangs the three
           names below it, for 12 items in all. */
        const int32_t parent = VN_ADDTVITEM(text(PAGE), TREE_ID, 0, 0, text(kinds[i][0]), 0, 0, text("{S}B"));
        for (int k = 1; k < 4; ++k)
            VN_ADDTVITEM(text(PAGE), TREE_ID, parent, 0, text(kinds[i][k]), 0, 0, text(""));
        /* Expanded only after its children are in, since a tree view has nothing to open on an
           item without any. */
        if (i == 0)
            VN_TVEXPAND(text(PAGE), TREE_ID, parent);
    }
}

static void design(void)
{
    VN_LABEL(FRUIT_LABEL_ID, 1, 0.5f, 20, 1.2f, text("Fruit, from an array:"), text("L"));
    VN_LISTBOX(FRUIT_ID, 1, 2, 20, 10.5f, text(""), text("TSV"));
    VN_TEXT(SEARCH_ID, 1, 12.8f, 12, 1.5f, text("berry"), text("TS"));
    VN_BUTTON(FIND_ID, 14, 12.8f, 7, 1.5f, text("Find"), text("T"));

    VN_LABEL(FILES_LABEL_ID, 23, 0.5f, 39, 1.2f, text("Files: click a column title to sort by it"), text("L"));
    VN_LISTVIEW(FILES_ID, 23, 2, 39, 12.3f, text("Name{16}|Size{R}{8}|Kind{11}"), text("#-MVTS"));

    VN_LABEL(TREE_LABEL_ID, 1, 15, 30, 1.2f, text("A tree of kinds:"), text("L"));
    VN_TREEVIEW(TREE_ID, 1, 16.5f, 30, 7, text("-+VBTS"));
    VN_BUTTON(EXPAND_ID, 33, 16.5f, 9, 1.6f, text("Expand"), text("T"));
    VN_BUTTON(CLEAR_ID, 43, 16.5f, 9, 1.6f, text("Empty"), text("T"));
    VN_BUTTON(FILL_ID, 53, 16.5f, 9, 1.6f, text("Fill"), text("T"));
    VN_LABEL(CHOSEN_ID, 33, 19, 29, 2.5f, text("Choose an item of the tree."), text("L"));

    /* Filling comes after all three controls have been created, because the helpers address them
       by ID. */
    fill_fruit();
    fill_files();
    fill_tree();
}

static void find_fruit(void)
{
    char wanted[64], line[160], item[64];
    take(VN_GETTEXT(text(PAGE), SEARCH_ID), wanted, sizeof wanted);
    /* Going on from the last hit makes repeated presses step through the matches: "berry" gives
       items 3, 6, 13, 19 and 22, then 3 again through the second search from the top. A changed
       search text also continues from the old position. */
    int32_t at = VN_FINDNEXTANYNC(text(PAGE), FRUIT_ID, text(wanted), found_at + 1);
    if (at < 0) /* from the top again */
        at = VN_FINDNEXTANYNC(text(PAGE), FRUIT_ID, text(wanted), 0);
    /* A failed search stores -1, so the next one begins at the top. */
    found_at = at;
    if (at < 0) {
        snprintf(line, sizeof line, "No fruit holds \"%s\".", wanted);
    } else {
        VN_SELECTITEM(text(PAGE), FRUIT_ID, at);
        /* The hit is a zero-based index, while the total is the last index plus one. The nested
           take returns the buffer it filled, so it can serve as an argument. */
        snprintf(line, sizeof line, "\"%s\" is in item %d: %s (of %d).", wanted, at,
                 take(VN_GETITEMTEXT(text(PAGE), FRUIT_ID, at), item, sizeof item),
                 VN_FINDLAST(text(PAGE), FRUIT_ID) + 1);
    }
    status(line);
}

static void sort_files(int column)
{
    static const char *const names[] = {"name", "size", "kind"};
    char line[120];
    /* Must run before the column is stored, as it compares with the previous one. Clicking column
       1 twice and then column 0 gives ascending, descending, ascending. */
    descending = column == sorted_column ? !descending : 0;
    sorted_column = column;
    /* Sets the column that the sort uses; it is put back to 0 afterwards so that later calls do
       not inherit it. */
    VN_SEARCHLVCOL(column);
    VN_SORTLV(text(PAGE), FILES_ID, descending);
    VN_SEARCHLVCOL(0);
    snprintf(line, sizeof line, "Sorted by %s, %s (as text).", column >= 0 && column < 3 ? names[column] : "?",
             descending ? "descending" : "ascending");
    status(line);
}

static void show_tree_item(int32_t item)
{
    /* Both start as NULL because the failure path releases them whether or not they were filled,
       and SysFreeString ignores NULL. */
    VNTEXT name = NULL, letters = NULL;
    int32_t image = 0, selected = 0;
    char line[160], name_text[64], letter_text[16];
    if (!VN_GETTVITEM(text(PAGE), TREE_ID, item, &name, &image, &selected, &letters)) {
        SysFreeString(name);
        SysFreeString(letters);
        return;
    }
    take(name, name_text, sizeof name_text);
    take(letters, letter_text, sizeof letter_text);
    /* A parent of 0 marks a kind. For Pear the parent is looked up as well, and the label reads
       "Pear, one of the Fruit." */
    const int32_t parent = VN_GETTVPARENT(text(PAGE), TREE_ID, item);
    if (parent) {
        VNTEXT parent_name = NULL;
        char parent_text[64];
        /* The image numbers are not used, so the same variables take them again; NULL leaves out
           the letters. */
        VN_GETTVITEM(text(PAGE), TREE_ID, parent, &parent_name, &image, &selected, NULL);
        snprintf(line, sizeof line, "%s, one of the %s.", name_text,
                 take(parent_name, parent_text, sizeof parent_text));
    } else {
        snprintf(line, sizeof line, "%s: a kind (letters %s).", name_text, letter_text);
    }
    VN_SETTEXT(text(PAGE), CHOSEN_ID, text(line));
}

/* The meaning of the value depends on the control: an item index for the fruit, a column for the
   files, an item handle for the tree. */
static void event(int32_t cid, int32_t code, int32_t *value, int32_t *cancel)
{
    char line[160];
    (void)cancel;
    if (code == VNE_CLICK && cid == FIND_ID) {
        find_fruit();
    } else if (code == VNE_CHANGE && cid == FRUIT_ID) {
        char item[64];
        snprintf(line, sizeof line, "Chosen: %s.",
                 take(VN_GETITEMTEXT(text(PAGE), FRUIT_ID, *value), item, sizeof item));
        status(line);
    } else if (code == VNE_CHANGE && cid == FILES_ID) {
        sort_files(*value);
    } else if (code == VNE_SEL_CHANGING && cid == TREE_ID) {
        show_tree_item(*value);
    } else if (code == VNE_CLICK && cid == CLEAR_ID) {
        VN_CLEAR(text(PAGE), TREE_ID);
        VN_SETTEXT(text(PAGE), CHOSEN_ID, text("The tree is empty."));
        status("The tree was emptied.");
    } else if (code == VNE_CLICK && cid == FILL_ID) {
        /* Filling only an empty tree keeps a second press from adding the same 12 items again; the
           count is reported either way. */
        if (VN_GETTVCOUNT(text(PAGE), TREE_ID) == 0) {
            fill_tree();
            VN_SETTEXT(text(PAGE), CHOSEN_ID, text("Choose an item of the tree."));
        }
        snprintf(line, sizeof line, "The tree holds %d items.", VN_GETTVCOUNT(text(PAGE), TREE_ID));
        status(line);
    } else if (code == VNE_CLICK && cid == EXPAND_ID) {
        /* Handle 0 ends the walk through the tree. */
        for (int32_t item = VN_GETTVROOT(text(PAGE), TREE_ID); item; item = VN_GETTVNEXT(text(PAGE), TREE_ID, item))
            VN_TVEXPAND(text(PAGE), TREE_ID, item);
        status("Every kind is expanded.");
    }
}

const struct page lists_page = {PAGE, "Lists", design, event};
