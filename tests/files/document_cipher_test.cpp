// Keeping a document enciphered: the sealed form refuses a wrong password and any changed
// byte before a result exists, the older word form is read back by its marker, and a file
// conversion writes nothing unless its result proved good.
#include "files/document_cipher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/private_settings_folder.h"

namespace mdr {
namespace {

const std::string document = "p_(350,20310)\nj_(1,\"Object \\\"1\\\"\",0,0)\n\xFF\xFE tail";
constexpr std::string_view password = "correct horse";

TEST(DocumentCipher, SealedDocumentOpensOnlyWithItsPasswordAndUnchanged) {
    const std::optional<std::string> sealed = seal_document(document, password);
    ASSERT_TRUE(sealed);
    EXPECT_TRUE(is_sealed_document(*sealed));
    EXPECT_EQ(sealed->find("Object"), std::string::npos);
    EXPECT_EQ(open_sealed_document(*sealed, password), document);
    EXPECT_EQ(open_sealed_document(*sealed, "correct horsE"), std::nullopt);
    // Fresh salt and nonce: the same document never seals to the same bytes.
    EXPECT_NE(seal_document(document, password), sealed);

    // One changed byte anywhere, in the header or the sealed part, or a cut, is refused.
    for (std::size_t at : {std::size_t{0}, std::size_t{8}, std::size_t{12}, std::size_t{20}, std::size_t{30},
                           std::size_t{50}, sealed_header_size, sealed->size() - 1}) {
        SCOPED_TRACE(at);
        std::string changed = *sealed;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        EXPECT_EQ(open_sealed_document(changed, password), std::nullopt);
    }
    EXPECT_EQ(open_sealed_document(sealed->substr(0, sealed->size() - 1), password), std::nullopt);
    EXPECT_EQ(open_sealed_document(sealed->substr(0, sealed_header_size), password), std::nullopt);
}

// A fixed all-zero nonce once passed the test above: two seals differed through the salt
// alone. Salt and nonce are each drawn afresh for every seal.
TEST(DocumentCipher, EachSealDrawsItsOwnSaltAndNonce) {
    constexpr std::size_t nonce_size = 24, salt_size = 16;
    constexpr std::size_t nonce_at = sealed_header_size - nonce_size, salt_at = nonce_at - salt_size;
    const std::optional<std::string> a = seal_document(document, password);
    const std::optional<std::string> b = seal_document(document, password);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->substr(salt_at, salt_size), b->substr(salt_at, salt_size));
    EXPECT_NE(a->substr(nonce_at, nonce_size), b->substr(nonce_at, nonce_size));
    EXPECT_NE(a->substr(nonce_at, nonce_size), std::string(nonce_size, '\0'));
    EXPECT_EQ(open_sealed_document(*b, password), document);
}

TEST(DocumentCipher, HeaderLimitsBeyondTheStrongestAreDamage) {
    std::string sealed = *seal_document("p_(350,1)", password);
    // The memory limit's top byte: 2^56 bytes would be asked of the key derivation.
    sealed[17 + 7] = 1;
    EXPECT_EQ(open_sealed_document(sealed, password), std::nullopt);
}

TEST(DocumentCipher, OlderWordFormIsItsOwnInverseAndKeepsAnOddByte) {
    EXPECT_EQ(derive_cipher_key("", 5), 5u);
    EXPECT_EQ(derive_cipher_key("ab", 0), 97u + 98u);
    // Letter case matters; equal sums give equal keys.
    EXPECT_NE(derive_cipher_key("abcdefg", 0), derive_cipher_key("Abcdefg", 0));
    EXPECT_EQ(derive_cipher_key("abcdefg", 0), derive_cipher_key("gfedcba", 0));
    EXPECT_EQ(derive_cipher_key("\xFF", 0), 255u);

    const std::string odd = "p_(350,1)";  // 9 bytes
    const std::string once = transform_file_words(odd, 0x1234);
    EXPECT_EQ(static_cast<unsigned char>(once[0]), static_cast<unsigned char>('p' ^ 0x34));
    EXPECT_EQ(static_cast<unsigned char>(once[1]), static_cast<unsigned char>('_' ^ 0x12));
    EXPECT_EQ(once.back(), odd.back());
    EXPECT_EQ(transform_file_words(once, 0x1234), odd);
    EXPECT_EQ(transform_file_words(odd, 0x10000), odd);  // only the low 16 bits take part
}

TEST(DocumentCipher, CounterpartNames) {
    static constexpr std::pair<std::string_view, std::string_view> cases[] = {
        {"/d/a.encrypted.mdr", "/d/a.mdr"},
        {"/d/a.mdr", "/d/a.encrypted.mdr"},
        {"/d/a.encrypted.encrypted.mdr", "/d/a.encrypted.mdr"},
        {"/d/a.txt", ""},
        {"/d/a.MDR", ""},  // names keep their case
    };
    for (const auto& [name, other] : cases) EXPECT_EQ(counterpart_document_name(name), other) << name;
}

class CipherFiles : public testing::Test {
protected:
    testing_support::private_settings_folder folder{"cipher", {.settings = "settings"}};
    const std::filesystem::path root = folder.path();

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (root / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(CipherFiles, EncipherThenDecipherGivesBackEveryByteInPrivateFiles) {
    const std::string plain = write("a.mdr", document);
    const std::string sealed = (root / "a.encrypted.mdr").string();
    EXPECT_EQ(convert_document_file(plain, sealed, password, 0), cipher_outcome::enciphered);
    EXPECT_TRUE(is_sealed_document(read(sealed)));
    struct stat st{};
    ASSERT_EQ(::stat(sealed.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const std::string back = (root / "b.mdr").string();
    EXPECT_EQ(convert_document_file(sealed, back, password, 0), cipher_outcome::deciphered);
    EXPECT_EQ(read(back), document);
    ASSERT_EQ(::stat(back.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(CipherFiles, WrongPasswordOrDamageNeverReplacesTheCounterpart) {
    const std::string sealed = write("s.encrypted.mdr", *seal_document(document, password));
    const std::string older = write("o.encrypted.mdr", transform_file_words(document, derive_cipher_key(password, 7)));
    const std::string counterpart = write("c.mdr", "the user's own document");
    std::string damaged = read(sealed);
    damaged[damaged.size() / 2] ^= 0x40;
    const std::string broken = write("d.encrypted.mdr", damaged);

    EXPECT_EQ(convert_document_file(sealed, counterpart, "wrong password", 0), cipher_outcome::wrong_password);
    EXPECT_EQ(convert_document_file(broken, counterpart, password, 0), cipher_outcome::wrong_password);
    EXPECT_EQ(convert_document_file(older, counterpart, "wrong password", 7), cipher_outcome::wrong_password);
    EXPECT_EQ(convert_document_file(older, counterpart, password, 8), cipher_outcome::wrong_password);
    EXPECT_EQ(read(counterpart), "the user's own document");

    // The older form with its own password and start value is read, found by the marker.
    EXPECT_EQ(convert_document_file(older, counterpart, password, 7), cipher_outcome::deciphered);
    EXPECT_EQ(read(counterpart), document);
}

// Opening x.encrypted.mdr once replaced x.mdr silently, though x.mdr may hold the edits saved
// since. A different file there is replaced only when the caller agrees; the same bytes, or
// no file, need no question.
TEST_F(CipherFiles, DecipheringOverADifferentFileAsksFirst) {
    const std::string sealed = write("s.encrypted.mdr", *seal_document(document, password));
    struct replace_case {
        const char* what;
        std::optional<std::string> held;  // the destination before; none: no file
        bool agree;
        int questions;
        cipher_outcome outcome;
        std::string after;
    };
    const replace_case cases[] = {
        {"newer edits kept", "the newer edits", false, 1, cipher_outcome::kept, "the newer edits"},
        {"newer edits replaced", "the newer edits", true, 1, cipher_outcome::deciphered, document},
        {"the same document", document, false, 0, cipher_outcome::deciphered, document},
        {"no file yet", std::nullopt, false, 0, cipher_outcome::deciphered, document},
    };
    for (const replace_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string destination = (root / "s.mdr").string();
        std::filesystem::remove(destination);
        if (c.held) write("s.mdr", *c.held);
        int asked = 0;
        const auto may_replace = [&] {
            ++asked;
            return c.agree;
        };
        EXPECT_EQ(convert_document_file(sealed, destination, password, 0, may_replace), c.outcome);
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(read(destination), c.after);
    }
}

// Save As "*.encrypted.mdr" once left the plain document beside it readable by everyone.
TEST_F(CipherFiles, EncipheringMakesThePlainSourcePrivate) {
    const std::string plain = write("p.mdr", document);
    ASSERT_EQ(::chmod(plain.c_str(), 0644), 0);
    const std::string older_copy = write("p.encrypted.mdr", "an older enciphered copy");
    int asked = 0;
    EXPECT_EQ(convert_document_file(plain, older_copy, password, 0, [&] { return ++asked > 0; }),
              cipher_outcome::enciphered);
    EXPECT_EQ(asked, 0);  // the enciphered copy is there to be brought up to date
    struct stat st {};
    ASSERT_EQ(::stat(plain.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(read(plain), document);
}

TEST_F(CipherFiles, UnreadableSourcesAndUnwritableDestinationsWriteNothing) {
    const std::string tiny = write("t.mdr", "p");
    const std::string dest = (root / "t.encrypted.mdr").string();
    EXPECT_EQ(convert_document_file(tiny, dest, password, 0), cipher_outcome::unreadable);
    EXPECT_EQ(convert_document_file((root / "missing.mdr").string(), dest, password, 0), cipher_outcome::unreadable);
    EXPECT_EQ(convert_document_file(root.string(), dest, password, 0), cipher_outcome::unreadable);
    EXPECT_FALSE(std::filesystem::exists(dest));

    const std::string plain = write("a.mdr", document);
    EXPECT_EQ(convert_document_file(plain, (root / "no-folder" / "a.encrypted.mdr").string(), password, 0),
              cipher_outcome::not_written);
    EXPECT_EQ(convert_document_file(plain, root.string(), password, 0), cipher_outcome::not_written);
}

}  // namespace
}  // namespace mdr
