/* Control attributes by keyword, without window messages. Keywords are upper-cased, then matched
 * exactly. Values are raw: colours are RGB values, handles are window handles. "r" marks a keyword
 * that can only be read, "w" one that can only be set; the others do both.
 *
 *   edit, masked edit  MAXTEXT, and the edit keywords below
 *   rich edit          BCOLOR w (-1 the system colour), MAXTEXT, HIDESEL w, and the edit keywords
 *   edit keywords      FVLINE r, LCOUNT r, LMARGIN, RMARGIN, READONLY w, UNDOABLE r, UNDO w, MODIFIED
 *   button             CLICK w, CHECK
 *   list box           ISEL, ICOUNT r, IFOCUS, TINDEX, SCOUNT r, COLWIDTH w
 *   combo box          ISEL, ICOUNT r, DROPPED, DROPW, KEYMODE, TINDEX, MAXTEXT w
 *   list view          BCOLOR, TCOLOR, TBCOLOR, EDIT r, TOOLTIP r, HEADER r, PCOUNT r, ICOUNT r,
 *                      SCOUNT r, SMARK, TINDEX r, UPDATE w (item 0)
 *   tree view          BCOLOR, TCOLOR, LCOLOR, IMCOLOR, TOOLTIP r, EDIT r, IMGLIST r, IHEIGHT, INDENT
 *   tab control        IFOCUS, ISEL, IMGLIST r, ICOUNT r, LCOUNT r, TOOLTIP r, MINWIDTH w
 *   toolbar            ASIZE w, ICOUNT r, IMCOLOR, LCOUNT r, TOOLTIP r
 *   progress bar       POS, INCPOS w, BCOLOR w, LCOLOR w (colours: -1 the default)
 *   up-down            POS, BUDDY
 *   trackbar           POS, MIN, MAX, TOOLTIP r, AJUMP, PJUMP, TICUNITS w
 *   animation          SEEK w (shows frame 0..65535)
 *   status bar         BCOLOR w (-1 the default)
 *   pager              BCOLOR, ESIZE, BSIZE, POS
 *   rebar              ICOUNT r, BCOLOR, TCOLOR, TOOLTIP r, SHOWITEM w, HIDEITEM w, MAXITEM w, MINITEM w (band index)
 *   date/time picker   BCOLOR, TCOLOR (of its calendar)
 *   month calendar     BCOLOR, TCOLOR, FIRSTDAY */
#ifndef VORNA_ATTRIBUTES_H
#define VORNA_ATTRIBUTES_H

#include "base.h"

/* The attribute's value; 0 for an unknown control, class or keyword, or one that cannot be read. */
VN_EXPORT(int32_t) VN_GETATTR(VNTEXT form, int32_t id, VNTEXT keyword);
/* Sets the attribute; nothing for an unknown control, class or keyword, or one that cannot be set. */
VN_EXPORT(void) VN_SETATTR(VNTEXT form, int32_t id, VNTEXT keyword, int32_t value);

#endif
