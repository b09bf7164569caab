/* RecordList.cpp - the list's memory, its indexes, and the one way a record changes */
#include "RecordList.h"

#include "NumberIndex.h"
#include "PublicNodes.h"
#include "RecordArena.h"
#include "SourceIndex.h"

#include <cstring>
#include <functional>
#include <new>

namespace pellora {
namespace {

struct Book {
    RecordList list;
    Record *tail = nullptr;
    RecordArena arena;
    /* Whether the number index describes the list. Out of shape (a
       loaded file with numbers out of order, a number below 1), the list
       is walked until it is released. */
    enum class Numbers { Unbuilt, Built, OutOfShape } numbers = Numbers::Unbuilt;
    NumberIndex index;
    /* Built when a source's records are first asked for. */
    SourceIndex sources;
};

Book &book()
{
    /* Never destroyed: CleanUp may run during static destruction. */
    static Book *const b = new Book;
    return *b;
}

void forgetNumbers()
{
    Book &b = book();
    if (b.numbers == Book::Numbers::Built)
        b.numbers = Book::Numbers::Unbuilt;
    b.index.clear();
}

void forgetSources() noexcept { book().sources.clear(); }

/* A text of a record replaced: written over the old one when it fits
   there, else copied into the arena (which may throw). An empty text is
   the static "" and copies nothing: its view may have no data at all. */
const char *placeText(const Record &rec, TextField field, std::string_view text)
{
    const int f = static_cast<int>(field);
    if (text.empty())
        return "";
    if (text.size() <= rec.lengths[f]) {
        char *at = const_cast<char *>(rec.texts[f]); /* the arena's own memory */
        std::memmove(at, text.data(), text.size());
        at[text.size()] = '\0';
        return at;
    }
    return book().arena.copyText(text);
}

void setText(Record &rec, TextField field, const char *text, size_t length)
{
    const int f = static_cast<int>(field);
    rec.texts[f] = text;
    rec.lengths[f] = static_cast<uint16_t>(length);
}

void emptyTexts(Record &rec)
{
    for (int f = 0; f < TextFieldCount; ++f)
        setText(rec, static_cast<TextField>(f), "", 0);
}

bool readsAnotherText(const Record &rec, int field, std::string_view text)
{
    const std::less<const char *> before;
    for (int t = 0; t < TextFieldCount; ++t)
        if (t != field && !text.empty() && before(text.data(), rec.texts[t] + rec.lengths[t]) &&
            before(rec.texts[t], text.data() + text.size()))
            return true;
    return false;
}

/* Keeps the indexes in step with a record whose keys changed. */
void keysChanged(Record &rec, bool typeOrNumber, bool deletedBit, bool sourceFile)
{
    Book &b = book();
    if (typeOrNumber) {
        forgetNumbers();
    } else if (deletedBit && b.numbers == Book::Numbers::Built) {
        try {
            if (!b.index.deletedChanged(&rec, rec.deleted()))
                forgetNumbers();
        } catch (const std::bad_alloc &) {
            forgetNumbers();
        }
    }
    if (sourceFile && b.sources.built()) {
        try {
            b.sources.refile(&rec);
        } catch (const std::bad_alloc &) {
            forgetSources();
        }
    }
}

} // namespace

RecordList &records() { return book().list; }

Fields fieldsOf(const Record &rec)
{
    Fields f;
    static_cast<RecordValues &>(f) = rec;
    for (int t = 0; t < TextFieldCount; ++t)
        f.texts[t] = rec.text(static_cast<TextField>(t));
    return f;
}

Record *appendRecord()
{
    Book &b = book();
    Record *rec = b.arena.newRecord();
    emptyTexts(*rec);
    if (b.tail)
        b.tail->next = rec;
    else
        b.list.head = rec;
    b.tail = rec;
    /* The reader fills the record after this: the indexes are built anew
       when next needed. */
    forgetNumbers();
    forgetSources();
    return rec;
}

void storeText(Record &rec, TextField field, std::string_view text)
{
    setText(rec, field, placeText(rec, field, text), text.size());
}

Placement placeRecord(char type, int number)
{
    Book &b = book();
    if (!b.list.head) {
        b.index.clear();
        b.numbers = Book::Numbers::Built;
        Placement p;
        p.number = number != 0 ? number : 1;
        return p;
    }
    if (b.numbers == Book::Numbers::Unbuilt) {
        try {
            b.numbers = b.index.rebuild(b.list.head) ? Book::Numbers::Built : Book::Numbers::OutOfShape;
        } catch (const std::bad_alloc &) {
            forgetNumbers(); /* walk this once; build next time */
        }
    }
    Placement p;
    if (b.numbers == Book::Numbers::Built) {
        if (b.index.place(type, number, b.tail, p))
            return p;
        /* The walk decides, and the index is built anew at the next add:
           the record may leave the shape. */
        forgetNumbers();
    }
    return walkPlacement(b.list.head, type, number);
}

Record *makeRecord(const Fields &fields)
{
    Book &b = book();
    Record *rec = b.arena.newRecord();
    static_cast<RecordValues &>(*rec) = fields;
    for (int t = 0; t < TextFieldCount; ++t) {
        const std::string_view text = fields.texts[t];
        setText(*rec, static_cast<TextField>(t), b.arena.copyText(text), text.size());
    }
    return rec;
}

void linkRecord(Record *rec, const Placement &placement) noexcept
{
    Book &b = book();
    Record *&slot = placement.after ? placement.after->next : b.list.head;
    if (b.sources.built()) {
        try {
            if (placement.kind == Placement::Replace)
                b.sources.remove(placement.replaced);
            b.sources.add(rec);
        } catch (const std::bad_alloc &) {
            forgetSources();
        }
    }
    if (placement.kind == Placement::Replace) {
        rec->next = placement.replaced->next;
        placement.replaced->marks |= Dropped;
        if (b.tail == placement.replaced)
            b.tail = rec;
    } else {
        rec->next = slot;
    }
    slot = rec;
    if (!rec->next)
        b.tail = rec;

    if (b.numbers == Book::Numbers::Built) {
        try {
            b.index.linked(rec, placement);
        } catch (const std::bad_alloc &) {
            forgetNumbers();
        }
    }
    nodeLinked(*rec, placement.after);
}

void changeRecord(Record &rec, const Fields &fields, bool fromNode)
{
    /* Every text that grows is copied first: only that can throw. So is
       one read from another text of the record, which may be written over
       before it is read. */
    const char *texts[TextFieldCount];
    bool changed[TextFieldCount];
    for (int t = 0; t < TextFieldCount; ++t) {
        const auto field = static_cast<TextField>(t);
        const std::string_view text = fields.texts[t];
        changed[t] = !(text.data() == rec.texts[t] && text.size() == rec.lengths[t]) && text != rec.text(field);
        const bool fitsInPlace = text.size() <= rec.lengths[t] && rec.lengths[t] > 0;
        texts[t] = changed[t] && (!fitsInPlace || readsAnotherText(rec, t, text))
                       ? book().arena.copyText(text)
                       : nullptr;
    }
    for (int t = 0; t < TextFieldCount; ++t) {
        if (!changed[t])
            continue;
        const auto field = static_cast<TextField>(t);
        const std::string_view text = fields.texts[t];
        setText(rec, field, texts[t] ? texts[t] : placeText(rec, field, text), text.size());
    }
    if (changed[static_cast<int>(TextField::Note)])
        rec.marks &= static_cast<uint8_t>(~NoteAsRead);
    if (changed[static_cast<int>(TextField::ParamsNotes)])
        rec.marks &= static_cast<uint8_t>(~ParamsNotesAsRead);

    const bool typeOrNumber = rec.dataType != fields.dataType || rec.msgNum != fields.msgNum;
    const bool deletedBit = ((rec.flags ^ fields.flags) & RF_DELETED) != 0;
    static_cast<RecordValues &>(rec) = fields;

    /* A record out of the list is in no index. */
    if (!(rec.marks & Dropped))
        keysChanged(rec, typeOrNumber, deletedBit, changed[static_cast<int>(TextField::SourceFile)]);
    if (rec.node && !fromNode)
        writeNode(rec);
}

const std::vector<Record *> *recordsOfSource(std::string_view key)
{
    static const std::vector<Record *> none;
    Book &b = book();
    try {
        if (!b.sources.built())
            b.sources.build(b.list.head);
    } catch (const std::bad_alloc &) {
        forgetSources();
        return nullptr;
    }
    const std::vector<Record *> *found = b.sources.recordsOf(key);
    return found ? found : &none;
}

void releaseRecords() noexcept
{
    Book &b = book();
    releaseNodes();
    b.arena.reset();
    b.list = RecordList{};
    b.tail = nullptr;
    b.index.clear();
    b.numbers = Book::Numbers::Unbuilt;
    forgetSources();
}

} // namespace pellora
