#pragma once
// A disk that fills up: while a DiscoCheio lives, the database files opened after it are written through
// a file layer of the test's own that refuses every write with "disk full" (SQLITE_FULL) once the test
// says the disk is full, as a plant's full disk answers the engine when it appends to a file. Reading,
// and everything before enche() and after esvazia(), goes to the files as usual.
namespace korva::test {

class DiscoCheio {
  public:
    DiscoCheio();  // installed as the engine's default file layer
    ~DiscoCheio();
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;
    void enche();
    void esvazia();
    int escritasRecusadas() const;
};

}  // namespace korva::test
