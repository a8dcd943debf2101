/*
 * Reads the words of a column's or table's name in several languages and gives back the English
 * words that the pattern tables are written in. NameWords splits a name, and Translate looks each
 * word up in one constant table, keeping the written form beside its English meaning and language.
 * ReadColumnName builds on this after taking off a table prefix and a table suffix, and records
 * which written word each English word came from. ExplainWords uses that reading to tell a person
 * what matched, while ColumnsLanguage counts the languages of many names to pick one. The
 * functions share only constant tables, so no call has to come before another, except that
 * ExplainWords needs a finished reading.
 */
#include "ColumnWords.h"

#include <algorithm>
#include <array>

#include "ColumnPatterns.h"

namespace zv {

namespace {

using L = TNameLanguage;

// One entry of the dictionary that FindWord scans from the top. Should two rows have the same
// Written, only the first would be found, so a word shared by languages needs a single row.
struct TWordRow {
    // Compared letter for letter with one word of NameWords, so it has to be in upper case and a
    // single word: a row written with a blank or an underscore would not be found, since names are
    // split there.
    const char* Written;
    // Two words here become two English words in the reading: SOBRENOME gives LAST and NAME, so a
    // row that looks for LAST NAME can match it.
    const char* Meaning; // English words separated by blanks
    // Has two uses: it is the vote of the word in ColumnsLanguage and the language named by
    // ExplainWords. A word given to one language although others share it would tip the vote.
    L Language;
};

// Words that mean an English word of the pattern tables (ColumnPatterns.cpp),
// by language. A word several languages write alike (TIPO, CLIENTE, STATUS)
// is Unknown: it means the same but tells nothing of the language. Plurals
// with S are found from the singular; others are listed.
constexpr TWordRow Words[] = {
    // Portuguese.
    {"NM", "NAME", L::Portuguese},
    {"NOME", "NAME", L::Portuguese},
    {"SOBRENOME", "LAST NAME", L::Portuguese},
    {"CIDADE", "CITY", L::Portuguese},
    {"MUNICIPIO", "CITY", L::Portuguese},
    {"ENDERECO", "ADDRESS", L::Portuguese},
    {"ENDER", "ADDRESS", L::Portuguese},
    {"LOGRADOURO", "ADDRESS", L::Portuguese},
    {"RUA", "STREET", L::Portuguese},
    {"BAIRRO", "DISTRICT", L::Portuguese},
    {"TELEFONE", "PHONE", L::Portuguese},
    {"FONE", "PHONE", L::Portuguese},
    {"CELULAR", "MOBILE", L::Portuguese},
    {"CEP", "POSTCODE", L::Portuguese},
    {"CPF", "CPF", L::Portuguese},
    {"CNPJ", "CNPJ", L::Portuguese},
    {"CGC", "CNPJ", L::Portuguese},
    {"UF", "STATE CODE", L::Portuguese},
    {"DT", "DATE", L::Portuguese},
    {"VL", "AMOUNT", L::Portuguese},
    {"VLR", "AMOUNT", L::Portuguese},
    {"PRECO", "PRICE", L::Portuguese},
    {"CUSTO", "COST", L::Portuguese},
    {"QTD", "QUANTITY", L::Portuguese},
    {"QTDE", "QUANTITY", L::Portuguese},
    {"QUANTIDADE", "QUANTITY", L::Portuguese},
    {"DESCRICAO", "DESCRIPTION", L::Portuguese},
    {"DS", "DESCRIPTION", L::Portuguese},
    {"DSC", "DESCRIPTION", L::Portuguese},
    {"OBS", "NOTE", L::Portuguese},
    {"OBSERVACAO", "NOTE", L::Portuguese},
    {"OBSERVACOES", "NOTE", L::Portuguese},
    {"TX", "TEXT", L::Portuguese},
    {"TEXTO", "TEXT", L::Portuguese},
    {"SITUACAO", "STATUS", L::Portuguese},
    {"TP", "TYPE", L::Portuguese},
    {"CD", "CODE", L::Portuguese},
    {"COD", "CODE", L::Portuguese},
    {"ANO", "YEAR", L::Portuguese},
    {"COR", "COLOR", L::Portuguese},
    {"SENHA", "PASSWORD", L::Portuguese},
    {"ARQUIVO", "FILE", L::Portuguese},
    {"CAMINHO", "PATH", L::Portuguese},
    {"RAZAO", "COMPANY", L::Portuguese},
    {"FANTASIA", "COMPANY", L::Portuguese},
    {"FUNCIONARIO", "EMPLOYEE", L::Portuguese},
    {"EMPREGADO", "EMPLOYEE", L::Portuguese},
    {"FORNECEDOR", "SUPPLIER", L::Portuguese},
    {"FORNECEDORES", "SUPPLIER", L::Portuguese},
    {"USUARIO", "USER", L::Portuguese},
    {"PESSOA", "PERSON", L::Portuguese},
    {"ALUNO", "STUDENT", L::Portuguese},
    {"CONTATO", "CONTACT", L::Portuguese},
    {"NASCIMENTO", "BIRTH", L::Portuguese},
    {"NASC", "BIRTH", L::Portuguese},
    {"CADASTRO", "CREATED", L::Portuguese},
    {"CRIACAO", "CREATED", L::Portuguese},
    {"ATUALIZACAO", "UPDATED", L::Portuguese},
    {"ALTERACAO", "CHANGED", L::Portuguese},
    {"ADMISSAO", "HIRED", L::Portuguese},
    {"IDADE", "AGE", L::Portuguese},
    {"TITULO", "TITLE", L::Unknown},
    {"ASSUNTO", "SUBJECT", L::Portuguese},
    {"VERSAO", "VERSION", L::Portuguese},
    {"REGIAO", "REGION", L::Portuguese},
    {"PAIS", "COUNTRY", L::Unknown},
    {"PAISES", "COUNTRY", L::Unknown},
    {"PRODUTO", "PRODUCT", L::Portuguese},
    {"PEDIDO", "ORDER", L::Unknown},
    {"EMPRESA", "COMPANY", L::Unknown},
    {"CLIENTE", "CUSTOMER", L::Unknown},
    {"CLIENTES", "CUSTOMER", L::Unknown},
    {"CODIGO", "CODE", L::Unknown},
    {"VALOR", "AMOUNT", L::Unknown},
    {"DATA", "DATE", L::Unknown},
    {"TIPO", "TYPE", L::Unknown},
    {"GRUPO", "GROUP", L::Unknown},
    {"NIVEL", "LEVEL", L::Unknown},
    {"CATEGORIA", "CATEGORY", L::Unknown},
    {"ESTADO", "STATE", L::Unknown},
    {"IDIOMA", "LANGUAGE", L::Unknown},
    {"NUMERO", "NUMBER", L::Unknown},
    {"SALARIO", "SALARY", L::Unknown},
    // Spanish.
    {"NOMBRE", "NAME", L::Spanish},
    {"APELLIDO", "LAST NAME", L::Spanish},
    {"CIUDAD", "CITY", L::Spanish},
    {"LOCALIDAD", "CITY", L::Spanish},
    {"DIRECCION", "ADDRESS", L::Spanish},
    {"DOMICILIO", "ADDRESS", L::Spanish},
    {"CALLE", "STREET", L::Spanish},
    {"BARRIO", "DISTRICT", L::Spanish},
    {"TELEFONO", "PHONE", L::Unknown},
    {"MOVIL", "MOBILE", L::Spanish},
    {"CP", "POSTCODE", L::Spanish},
    {"FECHA", "DATE", L::Spanish},
    {"PRECIO", "PRICE", L::Spanish},
    {"IMPORTE", "AMOUNT", L::Spanish},
    {"MONTO", "AMOUNT", L::Spanish},
    {"COSTO", "COST", L::Spanish},
    {"CANTIDAD", "QUANTITY", L::Spanish},
    {"CANT", "QUANTITY", L::Spanish},
    {"DESCRIPCION", "DESCRIPTION", L::Spanish},
    {"OBSERVACION", "NOTE", L::Spanish},
    {"OBSERVACIONES", "NOTE", L::Spanish},
    {"COMENTARIO", "COMMENT", L::Unknown},
    {"NOTA", "NOTE", L::Unknown},
    {"PROVINCIA", "PROVINCE", L::Unknown},
    {"SITUACION", "STATUS", L::Spanish},
    {"ANIO", "YEAR", L::Spanish},
    {"CONTRASENA", "PASSWORD", L::Spanish},
    {"CLAVE", "PASSWORD", L::Spanish},
    {"ARCHIVO", "FILE", L::Spanish},
    {"RUTA", "PATH", L::Spanish},
    {"EMPLEADO", "EMPLOYEE", L::Spanish},
    {"PROVEEDOR", "SUPPLIER", L::Spanish},
    {"PROVEEDORES", "SUPPLIER", L::Spanish},
    {"ALUMNO", "STUDENT", L::Spanish},
    {"CONTACTO", "CONTACT", L::Spanish},
    {"CORREO", "EMAIL", L::Spanish},
    {"NACIMIENTO", "BIRTH", L::Spanish},
    {"EDAD", "AGE", L::Spanish},
    {"ASUNTO", "SUBJECT", L::Spanish},
    {"PRODUCTO", "PRODUCT", L::Spanish},
    {"REGISTRO", "CREATED", L::Spanish},
    // German.
    {"VORNAME", "FIRST NAME", L::German},
    {"NACHNAME", "LAST NAME", L::German},
    {"FAMILIENNAME", "LAST NAME", L::German},
    {"STADT", "CITY", L::German},
    {"ORT", "CITY", L::German},
    {"WOHNORT", "CITY", L::German},
    {"STRASSE", "STREET", L::German},
    {"ANSCHRIFT", "ADDRESS", L::German},
    {"TELEFON", "PHONE", L::Unknown},
    {"HANDY", "MOBILE", L::German},
    {"PLZ", "POSTCODE", L::German},
    {"POSTLEITZAHL", "POSTCODE", L::German},
    {"DATUM", "DATE", L::German},
    {"PREIS", "PRICE", L::German},
    {"BETRAG", "AMOUNT", L::German},
    {"KOSTEN", "COST", L::German},
    {"GEHALT", "SALARY", L::German},
    {"MENGE", "QUANTITY", L::German},
    {"ANZAHL", "QUANTITY", L::German},
    {"BESCHREIBUNG", "DESCRIPTION", L::German},
    {"BESCHR", "DESCRIPTION", L::German},
    {"BEMERKUNG", "NOTE", L::German},
    {"ANMERKUNG", "NOTE", L::German},
    {"KOMMENTAR", "COMMENT", L::German},
    {"LAND", "COUNTRY", L::German},
    {"BUNDESLAND", "PROVINCE", L::German},
    {"KREIS", "DISTRICT", L::German},
    {"BEZIRK", "DISTRICT", L::German},
    {"ZUSTAND", "STATUS", L::German},
    {"TYP", "TYPE", L::German},
    {"ART", "KIND", L::German},
    {"STUFE", "LEVEL", L::German},
    {"GRUPPE", "GROUP", L::German},
    {"KATEGORIE", "CATEGORY", L::German},
    {"KENNZEICHEN", "CODE", L::German},
    {"NR", "NUMBER", L::German},
    {"JAHR", "YEAR", L::German},
    {"FARBE", "COLOR", L::German},
    {"SPRACHE", "LANGUAGE", L::German},
    {"PASSWORT", "PASSWORD", L::German},
    {"KENNWORT", "PASSWORD", L::German},
    {"DATEI", "FILE", L::German},
    {"PFAD", "PATH", L::German},
    {"FIRMA", "COMPANY", L::German},
    {"KUNDE", "CUSTOMER", L::German},
    {"KUNDEN", "CUSTOMER", L::German},
    {"MITARBEITER", "EMPLOYEE", L::German},
    {"LIEFERANT", "SUPPLIER", L::German},
    {"BENUTZER", "USER", L::German},
    {"GEBURTSDATUM", "BIRTH DATE", L::German},
    {"GEBURTSTAG", "BIRTHDAY", L::German},
    {"ALTER", "AGE", L::German},
    {"TITEL", "TITLE", L::German},
    {"BETREFF", "SUBJECT", L::German},
    {"ERSTELLT", "CREATED", L::German},
    {"GEAENDERT", "CHANGED", L::German},
    {"ARTIKEL", "PRODUCT", L::German},
    // French.
    {"NOM", "NAME", L::French},
    {"PRENOM", "FIRST NAME", L::French},
    {"VILLE", "CITY", L::French},
    {"ADRESSE", "ADDRESS", L::Unknown},
    {"RUE", "STREET", L::French},
    {"TELEPHONE", "PHONE", L::Unknown},
    {"PRIX", "PRICE", L::French},
    {"MONTANT", "AMOUNT", L::French},
    {"QUANTITE", "QUANTITY", L::French},
    {"REMARQUE", "NOTE", L::French},
    {"COMMENTAIRE", "COMMENT", L::French},
    {"PAYS", "COUNTRY", L::French},
    {"ETAT", "STATE", L::French},
    {"STATUT", "STATUS", L::French},
    {"NIVEAU", "LEVEL", L::French},
    {"GROUPE", "GROUP", L::French},
    {"ANNEE", "YEAR", L::French},
    {"COULEUR", "COLOR", L::French},
    {"LANGUE", "LANGUAGE", L::French},
    {"MDP", "PASSWORD", L::French},
    {"FICHIER", "FILE", L::French},
    {"CHEMIN", "PATH", L::French},
    {"SOCIETE", "COMPANY", L::French},
    {"FOURNISSEUR", "SUPPLIER", L::French},
    {"UTILISATEUR", "USER", L::French},
    {"NAISSANCE", "BIRTH", L::French},
    {"TITRE", "TITLE", L::French},
    {"SUJET", "SUBJECT", L::French},
    // Italian.
    {"COGNOME", "LAST NAME", L::Italian},
    {"CITTA", "CITY", L::Italian},
    {"INDIRIZZO", "ADDRESS", L::Italian},
    {"CAP", "POSTCODE", L::Italian},
    {"PREZZO", "PRICE", L::Italian},
    {"IMPORTO", "AMOUNT", L::Italian},
    {"QUANTITA", "QUANTITY", L::Italian},
    {"DESCRIZIONE", "DESCRIPTION", L::Italian},
    {"PAESE", "COUNTRY", L::Italian},
    {"STATO", "STATUS", L::Italian},
    {"LIVELLO", "LEVEL", L::Italian},
    {"GRUPPO", "GROUP", L::Italian},
    {"CODICE", "CODE", L::Italian},
    {"ANNO", "YEAR", L::Italian},
    {"COLORE", "COLOR", L::Italian},
    {"LINGUA", "LANGUAGE", L::Italian},
    {"AZIENDA", "COMPANY", L::Italian},
    {"FORNITORE", "SUPPLIER", L::Italian},
    {"UTENTE", "USER", L::Italian},
    {"NASCITA", "BIRTH", L::Italian},
    {"TITOLO", "TITLE", L::Italian},
    {"OGGETTO", "SUBJECT", L::Italian},
    // Russian in Latin letters.
    {"IMYA", "FIRST NAME", L::Russian},
    {"FAMILIYA", "LAST NAME", L::Russian},
    {"OTCHESTVO", "FIRST NAME", L::Russian},
    {"NAZVANIE", "NAME", L::Russian},
    {"NAIMENOVANIE", "NAME", L::Russian},
    {"GOROD", "CITY", L::Russian},
    {"ADRES", "ADDRESS", L::Russian},
    {"ULITSA", "STREET", L::Russian},
    {"POCHTA", "EMAIL", L::Russian},
    {"INDEKS", "POSTCODE", L::Russian},
    {"TSENA", "PRICE", L::Russian},
    {"SUMMA", "AMOUNT", L::Russian},
    {"KOLICHESTVO", "QUANTITY", L::Russian},
    {"KOL", "QUANTITY", L::Russian},
    {"OPISANIE", "DESCRIPTION", L::Russian},
    {"PRIMECHANIE", "NOTE", L::Russian},
    {"KOMMENTARIY", "COMMENT", L::Russian},
    {"STRANA", "COUNTRY", L::Russian},
    {"OBLAST", "PROVINCE", L::Russian},
    {"RAYON", "DISTRICT", L::Russian},
    {"TIP", "TYPE", L::Russian},
    {"UROVEN", "LEVEL", L::Russian},
    {"KOD", "CODE", L::Russian},
    {"GOD", "YEAR", L::Russian},
    {"VOZRAST", "AGE", L::Russian},
    {"TSVET", "COLOR", L::Russian},
    {"YAZYK", "LANGUAGE", L::Russian},
    {"PAROL", "PASSWORD", L::Russian},
    {"FAYL", "FILE", L::Russian},
    {"SOTRUDNIK", "EMPLOYEE", L::Russian},
    {"POLZOVATEL", "USER", L::Russian},
    {"KLIENT", "CUSTOMER", L::Russian},
    {"POSTAVSHCHIK", "SUPPLIER", L::Russian},
    {"ROZHDENIYA", "BIRTH", L::Russian},
    // Polish, as NameWords spells it (IMIĘ as IMIE).
    {"IMIE", "FIRST NAME", L::Polish},
    {"NAZWISKO", "LAST NAME", L::Polish},
    {"NAZWA", "NAME", L::Polish},
    {"MIASTO", "CITY", L::Polish},
    {"MIEJSCOWOSC", "CITY", L::Polish},
    {"ULICA", "STREET", L::Polish},
    {"KLIENCI", "CUSTOMER", L::Polish},
    {"OPIS", "DESCRIPTION", L::Polish},
    {"UWAGI", "NOTE", L::Polish},
    {"CENA", "PRICE", L::Polish},
    {"ILOSC", "QUANTITY", L::Polish},
    {"KRAJ", "COUNTRY", L::Polish},
    {"WOJEWODZTWO", "PROVINCE", L::Polish},
    {"URODZENIA", "BIRTH", L::Polish},
    {"PRACOWNIK", "EMPLOYEE", L::Polish},
    {"PRACOWNICY", "EMPLOYEE", L::Polish},
    {"UZYTKOWNIK", "USER", L::Polish},
    {"DOSTAWCA", "SUPPLIER", L::Polish},
    // Greek, in the Latin spelling of NameWords (ΠΟΛΗ as POLI).
    {"ONOMA", "FIRST NAME", L::Greek},
    {"EPONYMO", "LAST NAME", L::Greek},
    {"EPITHETO", "LAST NAME", L::Greek},
    {"POLI", "CITY", L::Greek},
    {"DIEYTHYNSI", "ADDRESS", L::Greek},
    {"ODOS", "STREET", L::Greek},
    {"TILEFONO", "PHONE", L::Greek},
    {"PELATIS", "CUSTOMER", L::Greek},
    {"PELATES", "CUSTOMER", L::Greek},
    {"SCHOLIA", "COMMENT", L::Greek},
    {"PERIGRAFI", "DESCRIPTION", L::Greek},
    {"TIMI", "PRICE", L::Greek},
    {"CHORA", "COUNTRY", L::Greek},
    {"ETAIREIA", "COMPANY", L::Greek},
    {"YPALLILOS", "EMPLOYEE", L::Greek},
    {"KODIKOS", "CODE", L::Greek},
    {"IMEROMINIA", "DATE", L::Greek},
    {"GENNISIS", "BIRTH", L::Greek},
    {"POSOTITA", "QUANTITY", L::Greek},
    // Turkish, as NameWords spells it (ŞEHİR as SEHIR).
    {"ADI", "FIRST NAME", L::Turkish},
    {"SOYAD", "LAST NAME", L::Turkish},
    {"SOYADI", "LAST NAME", L::Turkish},
    {"SEHIR", "CITY", L::Turkish},
    {"ILCE", "DISTRICT", L::Turkish},
    {"MUSTERI", "CUSTOMER", L::Turkish},
    {"MUSTERILER", "CUSTOMER", L::Turkish},
    {"ADRESI", "ADDRESS", L::Turkish},
    {"EPOSTA", "EMAIL", L::Turkish},
    {"ACIKLAMA", "DESCRIPTION", L::Turkish},
    {"NOTLAR", "NOTE", L::Turkish},
    {"FIYAT", "PRICE", L::Turkish},
    {"ULKE", "COUNTRY", L::Turkish},
    {"SIRKET", "COMPANY", L::Turkish},
    {"CALISAN", "EMPLOYEE", L::Turkish},
    {"DOGUM", "BIRTH", L::Turkish},
    {"TARIH", "DATE", L::Turkish},
    {"MIKTAR", "QUANTITY", L::Turkish},
    {"KULLANICI", "USER", L::Turkish},
    // English abbreviations and other spellings.
    {"DESC", "DESCRIPTION", L::English},
    {"COLOUR", "COLOR", L::English},
    {"PWD", "PASSWORD", L::English},
    {"PASSWD", "PASSWORD", L::English},
    {"TZ", "TIME ZONE", L::English},
    {"TIMEZONE", "TIME ZONE", L::English},
    {"FILENAME", "FILE NAME", L::English},
    {"HOSTNAME", "HOST NAME", L::English},
    {"CLASSNAME", "CLASS NAME", L::English},
    {"USERNAME", "USER NAME", L::English},
    {"PROD", "PRODUCT", L::English},
    {"QTY", "QUANTITY", L::English},
    {"AMT", "AMOUNT", L::English},
};

// English words the word table does not hold, so that an English name
// counts for English in ColumnsLanguage.
constexpr const char* EnglishWords =
    " NAME FIRST LAST FULL CITY ADDRESS STREET PHONE EMAIL MAIL DATE PRICE AMOUNT COST QUANTITY "
    "DESCRIPTION NOTE NOTES COMMENT TEXT TITLE CODE TYPE KIND STATUS STATE LEVEL GROUP CATEGORY "
    "COUNTRY YEAR COLOR LANGUAGE PASSWORD FILE PATH COMPANY CUSTOMER EMPLOYEE SUPPLIER USER "
    "BIRTH CREATED UPDATED HIRED AGE SUBJECT VERSION REGION DISTRICT PROVINCE ZIP POSTCODE "
    "POSTAL NUMBER PRODUCT ORDER ";

// Looks for the word as it stands before trying it as a plural, so PAIS is found by its own row
// and never cut to PAI. The result points into the constant table and stays valid; null means that
// neither the word nor its singular has a row. The word must already be in upper case.
const TWordRow* FindWord(std::string_view word) {
    // The comparison is of contents, not of pointers, because word is a string_view. For CIDADES
    // the scan finds nothing, the S is dropped and the second scan finds CIDADE. Words of three
    // letters or fewer are not cut, so DTS is not taken for DT and read as DATE.
    for (const TWordRow& row : Words)
        if (word == row.Written) return &row;
    // A plural with S of a word in the table (CLIENTS, CIDADES, NOMES).
    if (word.size() > 3 && word.back() == 'S') return FindWord(word.substr(0, word.size() - 1));
    // Reached when the word is too short to cut or does not end in S. The recursion ends because
    // each step makes the word one letter shorter.
    return nullptr;
}

// Cuts the Meaning of a row into its words. Only the blank separates; several blanks in a row, or
// blanks at either end, give no empty words, and an empty text gives an empty list.
std::vector<std::string> SplitBlanks(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ') {
            // Both parts after the condition belong to the if, joined by the comma. The clear is
            // needed because a string that was moved from holds unspecified contents, and the next
            // word is appended to it.
            if (!word.empty()) words.push_back(std::move(word)), word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no blank after it, so the loop leaves it unsaved.
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Gives a word its English meaning from the table, or lets it stand for itself when there is no
// row. Meaning therefore has at least one entry either way, as long as the rows have a non-empty
// Meaning, and ReadColumnName can pass unknown words on to the patterns unchanged.
TNameWord Translate(const std::string& written) {
    TNameWord word;
    // Keeps the spelling of the name, plural included, since ExplainWords shows this and not the
    // singular of the row: CIDADES stays CIDADES.
    word.Written = written;
    if (const TWordRow* row = FindWord(written)) {
        word.Meaning = SplitBlanks(row->Meaning);
        // Set even where the meaning equals the word, so a column CPF still votes for Portuguese.
        word.Language = row->Language;
        // Compares with the word as written, not with the row's Written. CGC, which means CNPJ,
        // counts as translated, while CNPJ itself does not, and ExplainWords then adds no note in
        // brackets.
        word.Translated = row->Meaning != written; // CPF is CPF in every language
        return word;
    }
    // No row: the word is its own meaning, whether it is English or not. A plural such as PRICES
    // stays a plural here, and matching it with PRICE is left to the comparison with the patterns.
    word.Meaning = {written};
    // The blanks around the word make this a search for whole words. Without them RICE would be
    // found inside PRICE and counted as English. For the same reason the list has to begin and end
    // with a blank and keep one at each join of its lines.
    if (std::string(EnglishWords).find(" " + written + " ") != std::string::npos)
        word.Language = L::English;
    return word;
}

// Whether Word abbreviates the table: a strict prefix of one of its words,
// or its initials (OI for ORDER_ITEM).
bool AbbreviatesTable(const std::string& word, const std::vector<std::string>& tableWords) {
    // One letter would be a prefix of far too many table words to say that it stands for the
    // table.
    if (word.size() < 2) return false;
    std::string initials;
    for (const std::string& tableWord : tableWords) {
        // The prefix must be shorter than the table word: CLI abbreviates CLIENTE, but CLIENTE
        // does not. It does count as a prefix of CLIENTES, so a column CLIENTE_NOME in that table
        // loses its first word.
        if (tableWord.size() > word.size() && tableWord.starts_with(word)) return true;
        // Collects one letter for each table word, in order, for the test after the loop. front()
        // needs a word that is not empty.
        initials += tableWord.front();
    }
    // Initials are compared as a whole: for ORDER_ITEM the word OI fits, while IO does not.
    return tableWords.size() > 1 && word == initials;
}

// Accepts the table word itself or its plural in S or ES, so CLIENTE repeats CLIENTES and
// FORNECEDOR repeats FORNECEDORES. It works in one direction only: a plural in the column's name
// does not repeat a singular table name.
bool RepeatsTable(const std::string& word, const std::vector<std::string>& tableWords) {
    return std::any_of(tableWords.begin(), tableWords.end(), [&](const std::string& tableWord) {
        return tableWord == word || tableWord == word + "S" || tableWord == word + "ES";
    });
}

} // namespace

// The names are literals, so the pointer stays valid and needs no freeing. The switch has no
// default, which lets a compiler warn when a new language is added without a name.
const char* LanguageName(TNameLanguage language) noexcept {
    switch (language) {
    case L::English:
        return "English";
    case L::Portuguese:
        return "Portuguese";
    case L::Spanish:
        return "Spanish";
    case L::German:
        return "German";
    case L::French:
        return "French";
    case L::Italian:
        return "Italian";
    case L::Russian:
        return "Russian";
    case L::Polish:
        return "Polish";
    case L::Greek:
        return "Greek";
    case L::Turkish:
        return "Turkish";
    case L::Unknown:
        break;
    }
    // Empty rather than null, so the result can be appended to a string without a test.
    // ExplainWords leaves out the words "for" and the language in this case.
    return "";
}

// Reads a column's name in the light of its table: first the prefix and the suffix are taken off,
// then the words left are translated. CLI_NOME in CLIENTE loses CLI and reads as NAME. The words
// taken off are kept in the reading, but they are neither translated nor matched.
TNameReading ReadColumnName(std::string_view table, std::string_view column) {
    TNameReading reading;
    std::vector<std::string> written = NameWords(column);
    const std::vector<std::string> tableWords = NameWords(table);
    // The size test keeps at least one word to match and also guards front() when the name is
    // empty.
    if (written.size() > 1 && AbbreviatesTable(written.front(), tableWords)) {
        // Copied before the erase, which destroys the first word.
        reading.TablePrefix = written.front();
        written.erase(written.begin());
    }
    // A last word that repeats the table's name (NM_CLIENTE in CLIENTE): the
    // name of this table's row, as NAME alone would be.
    if (written.size() > 1 && RepeatsTable(written.back(), tableWords)) {
        reading.TableSuffix = written.back();
        written.pop_back();
    }
    // English and From grow together and have the same length: From[k] is the index in Words of
    // the word that gave English[k]. For SOBRENOME_CLIENTE in the table PEDIDO, English is LAST,
    // NAME, CUSTOMER and From is 0, 0, 1. A match found in English can so be traced back to the
    // written words.
    for (const std::string& word : written) {
        // Added before the inner loop, which reads the word back from the list and takes its index
        // as the size less one.
        reading.Words.push_back(Translate(word));
        for (const std::string& meaning : reading.Words.back().Meaning) {
            reading.English.push_back(meaning);
            reading.From.push_back(reading.Words.size() - 1);
        }
    }
    return reading;
}

// Translates the words of a table's name in their order, with nothing taken off. CLIENTES gives
// CUSTOMER, and a word without a row is passed on as it is.
std::vector<std::string> TableMeaning(std::string_view table) {
    std::vector<std::string> meaning;
    // The loop below binds to a member of the value Translate returns, which keeps that value
    // alive until the loop ends. Its strings belong to no one else, so they can be moved out.
    for (const std::string& word : NameWords(table))
        for (std::string& english : Translate(word).Meaning)
            meaning.push_back(std::move(english));
    return meaning;
}

// Guesses one language for a set of column names by a vote. Words vote, not columns, so a name of
// three known words weighs three times as much as a name of one. The table's name is not passed
// in, so a prefix is not taken off here and votes like the other words.
TNameLanguage ColumnsLanguage(const std::vector<std::string>& columns) {
    // The braces set the counts to zero. A language's numeric value is its index, so LanguageCount
    // has to be greater than the largest of them.
    std::array<int, LanguageCount> votes{};
    for (const std::string& column : columns)
        for (const std::string& word : NameWords(column))
            ++votes[static_cast<std::size_t>(Translate(word).Language)];
    // Words counted in this slot must not win, however many there are. It has to be cleared before
    // the maximum is taken.
    votes[0] = 0;
    const auto best = std::max_element(votes.begin(), votes.end());
    // A tie gives no answer rather than the first language in the order of the enum. NOME, CIDADE
    // and STATUS give Portuguese 2 and English 1, so Portuguese; CIDADE and CIUDAD give one each,
    // so Unknown. No columns, or no word with a known language, ends here too.
    if (*best == 0 || std::count(votes.begin(), votes.end(), *best) > 1) return L::Unknown;
    return static_cast<TNameLanguage>(best - votes.begin());
}

// Writes out the words from first to last, both included, as a note for the user. The two are
// indices into Words, not into English; a match in English has to be taken through From first.
std::string ExplainWords(const TNameReading& reading, std::size_t first, std::size_t last) {
    std::string text;
    // A last index beyond the end is cut off at the end, and a first index greater than last gives
    // an empty text.
    for (std::size_t i = first; i <= last && i < reading.Words.size(); ++i) {
        const TNameWord& word = reading.Words[i];
        if (!text.empty()) text += ' ';
        text += word.Written;
        // A word that means itself is shown alone: PRICE stays PRICE.
        if (!word.Translated) continue;
        std::string meaning;
        for (const std::string& part : word.Meaning)
            meaning += (meaning.empty() ? "" : " ") + part;
        // The language is named only where it tells something: CIDADE becomes "CIDADE (Portuguese
        // for CITY)", while TIPO, shared by several languages, becomes "TIPO (TYPE)" and the
        // abbreviation QTY becomes "QTY (QUANTITY)". The second branch starts from a std::string
        // because two character pointers cannot be added.
        text += word.Language == L::Unknown || word.Language == L::English
                    ? " (" + meaning + ")"
                    : std::string(" (") + LanguageName(word.Language) + " for " + meaning + ")";
    }
    return text;
}

} // namespace zv
