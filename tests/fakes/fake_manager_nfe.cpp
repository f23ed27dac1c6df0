// The NF-e and NFC-e documents of the fake document manager: batches received as TX2 text, kept by key
// and handle, consulted by batch or key with the asked fields in order, resolved, discarded, cancelled,
// voided, mailed and printed (to a PDF it serves itself).
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "tests/fakes/fake_manager.h"

#include <QList>
#include <QString>

#include "korva_paths.h"
#include "platform/fiscal/tx2_converter.h"
#include "tests/fakes/fake_documentos.h"

namespace fakes {

namespace {

// Goes through unsigned char because std::toupper is undefined for negative values, which a plain
// char can hold for accented bytes.
std::string upperText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The not-found class of a kind's documents.
std::string naoEncontradoDe(const std::string& kind) {
    // A kind other than nfce, cte and mdfe falls back to NFe. For "cte" the result is
    // "EspdManCTeHandleNotFoundException".
    const std::string nome = kind == "nfce" ? "NFCe" : kind == "cte" ? "CTe" : kind == "mdfe" ? "MDFe" : "NFe";
    return "EspdMan" + nome + "HandleNotFoundException";
}

// A fixed moment keeps answers repeatable. aplicar writes the same moment in ISO form into the
// authorised XML, so the two must be changed together.
std::string now() { return "15/06/2025 10:31:00"; }

}  // namespace

// Finds the first line that starts with the name and "=", ignoring case, and returns the rest with
// its case kept. The "=" belongs to the prefix so that a longer field name sharing the same start
// does not match. An absent field and an empty one both give "".
std::string FakeManager::lineValue(const std::vector<std::string>& lines, const std::string& name) {
    const std::string prefix = upperText(name) + "=";
    for (const auto& l : lines)
        if (upperText(l.substr(0, prefix.size())) == prefix) return l.substr(prefix.size());
    return {};
}

namespace {

// The NFe element the manager makes of a note's TX2 lines; "" when the text does not make a whole note.
std::string notaDoTexto(const std::vector<std::string>& linhas) {
    // The note's own lines: block words and "<tag>_<field id>=" fields; the manager's own settings
    // (printer, e-mail, ...) are no part of the note.
    std::string texto = "Formato=tx2\r\n";
    for (const auto& l : linhas) {
        // For a line without "=", find gives npos and substr takes the whole line, so a block word
        // becomes the name itself.
        const std::string nome = l.substr(0, l.find('='));
        const std::string maiusculo = upperText(nome);
        // INCLUIRPARTE and SALVARPARTE carry a value after "=" and have no underscore, so they are
        // named here; the field test below would drop them and break the note's block structure.
        const bool bloco = l.find('=') == std::string::npos || maiusculo == "INCLUIRPARTE" || maiusculo == "SALVARPARTE";
        // "nNF_B08=12" stays because of its underscore, while "EmailDestinatario=..." is left out.
        if (bloco || nome.find('_') != std::string::npos) texto += l + "\r\n";
    }
    // A text the converter throws on, or one that yields no note or several, ends as "". aplicar
    // reads that as the sign to write the bare XML shape.
    try {
        const QList<fiscal::NFeXml> notas = fiscal::convertTx2(QString::fromStdString(texto), KORVA_FISCAL_SCHEMAS);
        return notas.size() == 1 ? notas.front().xml.toStdString() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// Builds a one-page PDF by hand, noting where each object starts so the cross-reference table can
// point at it. The text goes into a PDF literal string as it stands, so it must not hold
// unbalanced parentheses or backslashes.
std::string FakeManager::pdf(const std::string& texto) {
    // An object's number is its position plus one, and references such as "4 0 R" (the font) and
    // "5 0 R" (the content stream) rely on that order. Inserting an object in between means
    // renumbering them.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    const std::string stream = "BT /F1 12 Tf 72 770 Td (" + texto + ") Tj ET";
    // Length counts just the stream's own bytes, without the line breaks around it.
    objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream +
                      "\nendstream");
    std::string out = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset has to be taken before the object's header is appended, since the table
        // points at the first byte of "N 0 obj".
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    // The count includes entry 0, the head of the free list, so five objects give "0 6".
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t o : offsets) {
        char line[32];
        // The PDF format wants entries of exactly 20 bytes: ten digits, a space, five digits, a
        // space, "n", a space and the line feed. Dropping the space before the line feed would
        // break the table.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

// Sets the outcomes for documents already held under the key and for those sent later. Every
// document gets its own copy of the queue, so using up one leaves the others whole. An empty list
// brings back the default, authorisation.
void FakeManager::script(const std::string& chave, std::vector<Desfecho> desfechos) {
    auto guard = lock();
    std::deque<Desfecho> fila(desfechos.begin(), desfechos.end());
    for (auto& d : documents_)
        if (d.chave == chave) d.proximos = fila;
    // The move comes after the loop because the loop still copies from fila.
    scripts_[chave] = std::move(fila);
}

// Returns a copy made under the lock, so the caller can go through it while further batches
// arrive.
std::vector<std::vector<std::string>> FakeManager::batches() const {
    auto guard = lock();
    return batches_;
}

std::vector<FakeManager::Documento> FakeManager::documents() const {
    auto guard = lock();
    return documents_;
}

// A key can be held by more than one document, since envia does not look for duplicates; the
// highest handle wins. It takes no lock itself, and the pointer leads into documents_, so it must
// not be used after that vector grows or shrinks.
const FakeManager::Documento* FakeManager::newest(const std::string& chave) const {
    const Documento* found = nullptr;
    for (const auto& d : documents_)
        if (d.chave == chave && (!found || d.handle > found->handle)) found = &d;
    return found;
}

// The next outcome of the document's script becomes its situation.
void FakeManager::aplicar(Documento& d) {
    // A used-up or absent script means authorisation. With the script {EmProcessamento}, envia
    // leaves the document ENVIADA with 105, and the next resolve finds the queue empty and makes
    // it AUTORIZADA.
    const Desfecho desfecho = d.proximos.empty() ? Desfecho::Autorizada : d.proximos.front();
    if (!d.proximos.empty()) d.proximos.pop_front();
    switch (desfecho) {
        case Desfecho::Autorizada:
            d.situacao = "AUTORIZADA";
            d.cstat = "100";
            d.motivo = "Autorizado o uso da NF-e";
            d.protocolo = std::to_string(nextProtocol_++);
            d.dtAutorizacao = now();
            // The note the text made, signed off with its protocol; a text too short to make a note gets
            // the bare shape of one.
            d.xml = !d.nfe.empty()
                        ? notaAutorizada(d.nfe, d.chave, d.protocolo, "2025-06-15T10:31:00-03:00")
                        : "<?xml version=\"1.0\"?><nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + d.chave +
                              "\"/></NFe><protNFe><infProt><nProt>" + d.protocolo +
                              "</nProt></infProt></protNFe></nfeProc>";
            break;
        // This outcome, like Contingencia, Epec and EmProcessamento, sets just the situation, code
        // and reason; protocol, date and XML keep whatever an earlier outcome stored.
        case Desfecho::Rejeitada:
            d.situacao = "REJEITADA";
            d.cstat = "539";
            d.motivo = "Rejeicao: CNPJ do destinatario invalido";
            break;
        // A denial also uses up a protocol number but writes no XML, so the xml route answers not
        // found unless an earlier outcome left one.
        case Desfecho::Denegada:
            d.situacao = "DENEGADA";
            d.cstat = "302";
            d.motivo = "Uso Denegado: Irregularidade fiscal do destinatario";
            d.protocolo = std::to_string(nextProtocol_++);
            break;
        case Desfecho::Contingencia:
            d.situacao = "REGISTRADA";
            d.cstat = "999";
            d.motivo = "Documento registrado em contingencia";
            break;
        // Shares the situation ENVIADA with EmProcessamento; cstat, 124 here and 105 there, tells
        // them apart.
        case Desfecho::Epec:
            d.situacao = "ENVIADA";
            d.cstat = "124";
            d.motivo = "EPEC recebido pelo Sistema de Registro de Eventos";
            break;
        case Desfecho::EmProcessamento:
            d.situacao = "ENVIADA";
            d.cstat = "105";
            d.motivo = "LOTE EM PROCESSAMENTO";
            break;
    }
}

// A consultation: the documents of the filter (batch, key, key and situation), newest first, each as
// one line of the asked fields.
std::string FakeManager::consultation(const ManagerRequest& r) {
    const std::vector<std::string> campos = FakeManager::split(r.param("Campos"), ",");
    std::string filtro = r.param("Filtro");
    std::string situacao;
    // The 14 skipped below is the length of " and situacao=". "chave=35 and situacao=AUTORIZADA"
    // splits into the filter "chave=35" and the situation "AUTORIZADA".
    if (const std::size_t e = filtro.find(" and situacao="); e != std::string::npos) {
        situacao = filtro.substr(e + 14);
        filtro = filtro.substr(0, e);
    }
    const std::size_t igual = filtro.find('=');
    const std::string campo = upperText(filtro.substr(0, igual));
    const std::string valor = igual == std::string::npos ? std::string() : filtro.substr(igual + 1);
    std::vector<const Documento*> achados;
    for (const auto& d : documents_) {
        if (d.kind != r.kind) continue;
        // A filter on a field other than LOTE or CHAVE, or one without "=", skips every document
        // and so ends in the not-found answer.
        if (campo == "LOTE" ? d.lote != valor : campo == "CHAVE" ? d.chave != valor : true) continue;
        if (!situacao.empty() && upperText(d.situacao) != upperText(situacao)) continue;
        achados.push_back(&d);
    }
    // Handles grow with each document received, so descending order puts the newest first. Sorting
    // must precede the limit below, or the cut would keep arbitrary documents.
    std::sort(achados.begin(), achados.end(), [](auto* a, auto* b) { return a->handle > b->handle; });
    std::string limite = r.param("limite");
    if (limite.empty()) limite = r.param("Limite");
    // The limit must start with a number, as std::stoi throws when it finds none. A limit of 0
    // empties the list and therefore also gives the not-found answer.
    if (!limite.empty() && achados.size() > std::size_t(std::stoi(limite))) achados.resize(std::stoi(limite));
    if (achados.empty())
        return exceptionText(naoEncontradoDe(r.kind), "Nenhum documento encontrado para o filtro " + r.param("Filtro"));
    std::string out;
    for (const Documento* d : achados) {
        std::vector<std::string> valores;
        for (const auto& c : campos) {
            // Each asked field adds exactly one value, an empty one for an unknown name, so that
            // positions in the answer match those in Campos. ENVEMAIL tells whether the document
            // has an address, not whether a message went out. The XML prefix is added only in
            // front of actual XML, so an empty value stays empty.
            const std::string n = upperText(c);
            if (n == "NPROTENVIO")
                valores.push_back(d->protocolo);
            else if (n == "CHAVE")
                valores.push_back(d->chave);
            else if (n == "CSTAT")
                valores.push_back(d->cstat);
            else if (n == "XMOTIVO" || n == "MOTIVO")
                valores.push_back(d->motivo);
            else if (n == "SITUACAO")
                valores.push_back(d->situacao);
            else if (n == "ENVEMAIL")
                valores.push_back(d->email.empty() ? "0" : "1");
            else if (n == "EMAIL")
                valores.push_back(d->email);
            else if (n == "DTCANCELAMENTO")
                valores.push_back(d->dtCancelamento);
            else if (n == "DTAUTORIZACAO")
                valores.push_back(d->dtAutorizacao);
            else if (n == "DTENCERRAMENTO")
                valores.push_back(d->dtEncerramento);
            else if (n == "NPROTENC")
                valores.push_back(d->nprotenc);
            else if (n == "NLOTE")
                valores.push_back(d->lote);
            else if (n == "XML")
                valores.push_back(d->xml.empty() ? std::string() : kXmlPrefix + d->xml);
            else if (n == "NNF" || n == "NUMERO" || n == "NMDF")
                valores.push_back(d->numero);
            else if (n == "SERIE")
                valores.push_back(d->serie);
            else if (n == "NPROTCANC")
                valores.push_back(d->nprotcanc);
            else if (n == "HANDLE")
                valores.push_back(std::to_string(d->handle));
            else if (n == "XMLDESTINATARIO")
                valores.push_back(d->xml.empty() ? std::string() : kXmlPrefix + d->xml);
            else if (n == "XMLCANCDESTINATARIO")
                valores.push_back(d->xmlCancelamento.empty() ? std::string()
                                                             : kXmlPrefix + d->xmlCancelamento);
            else
                valores.push_back(std::string());
        }
        // The line break goes between documents, with none after the last.
        if (!out.empty()) out += "\r\n";
        out += joinFields(valores);
    }
    return out;
}

// The lambdas capture the strings by value because they run long after this method has returned.
// Of the lookups here, consulta filters by kind; xml, resolve, descarta, cancela, email and
// imprime search by key alone, so a key shared between kinds is found under either prefix.
void FakeManager::addDocumentRoutes(const std::string& kind) {
    const std::string classe = exceptionClass(kind);
    const std::string naoEncontrado = naoEncontradoDe(kind);

    route("POST", kind + "/envia", [this, kind, classe](const ManagerRequest& r) {
        // The batch may come as the form field "arquivo" or as the raw body.
        const std::string texto = r.hasField("arquivo") ? r.field("arquivo") : r.bodyText;
        std::vector<std::string> linhas = FakeManager::split(texto, "\r\n");
        if (!linhas.empty() && linhas.back().empty()) linhas.pop_back();
        // Recorded before parsing, so a batch refused for holding no document still shows up in
        // batches().
        batches_.push_back(linhas);
        const std::string lote = lineValue(linhas, "NumLote");
        std::vector<std::string> atual;
        bool dentro = false;
        int recebidos = 0;
        for (const auto& l : linhas) {
            // A second INCLUIR before SALVAR starts the document over, and lines outside such a
            // pair belong to no document, though lineValue can still find NumLote among them.
            if (l == "INCLUIR") {
                dentro = true;
                atual.clear();
            }
            if (dentro) atual.push_back(l);
            if (l == "SALVAR" && dentro) {
                dentro = false;
                Documento d;
                d.kind = kind;
                d.handle = nextHandle_++;
                d.lote = lote;
                d.tx2 = atual;
                // The id carries a three-letter prefix before the key: "NFe3525..." becomes
                // "3525...". An id of three characters or fewer is kept whole.
                const std::string id = lineValue(atual, "ID_A03");
                d.chave = id.size() > 3 ? id.substr(3) : id;
                d.numero = lineValue(atual, "nNF_B08");
                d.serie = lineValue(atual, "serie_B07");
                d.email = lineValue(atual, "EmailDestinatario");
                // The stored script is copied, not consumed, so sending the same key again starts
                // it from the first outcome. This and the note below must be set before aplicar,
                // which reads both.
                if (const auto s = scripts_.find(d.chave); s != scripts_.end()) d.proximos = s->second;
                // For other kinds the note text is not built, and an authorisation then writes the
                // bare XML shape.
                if (kind == "nfe") d.nfe = notaDoTexto(atual);
                aplicar(d);
                // The handler below outlives d, which is moved into documents_, so it needs its
                // own copy of the key.
                const std::string chave = d.chave;
                // The DANFE our renderer draws from the authorised note, as the manager prints it.
                http_.on("GET", "/ManagerAPIWeb/pdf/" + d.chave + ".pdf", [this, chave](const RecordedRequest&) {
                    std::string xml;
                    {
                        // The lock covers just the copying of the XML; the rendering that follows
                        // works on the copy and does not hold up other requests. Looking the
                        // document up at request time makes the PDF follow its current state.
                        const auto trava = lock();
                        if (const Documento* atual = newest(chave)) xml = atual->xml;
                    }
                    // If the renderer returns nothing, a plain page with the key is served
                    // instead, so the link still opens a PDF.
                    const std::string danfe = pdfDanfe(xml);
                    return Reply(200, danfe.empty() ? pdf("DANFE " + chave) : danfe, "application/pdf");
                });
                documents_.push_back(std::move(d));
                ++recebidos;
            }
        }
        // Rejected and denied documents count as received too; this answer is for a batch without
        // one complete INCLUIR to SALVAR block.
        if (recebidos == 0) return text(exceptionText(classe, "Nenhum documento no lote"));
        return text("Lote " + lote + " recebido com " + std::to_string(recebidos) + " documento(s)");
    });

    route("GET", kind + "/consulta", [this](const ManagerRequest& r) { return text(consultation(r)); });

    route("GET", kind + "/xml", [this, naoEncontrado](const ManagerRequest& r) {
        // A document that has no XML yet, such as one still in processing, gets the same answer as
        // an unknown key.
        const Documento* d = newest(r.param("ChaveNota"));
        if (!d || d->xml.empty()) return text(exceptionText(naoEncontrado, "Documento nao encontrado"));
        return text(d->xml);
    });

    route("POST", kind + "/resolve", [this, naoEncontrado](const ManagerRequest& r) {
        const std::string chave = r.field("chaveNota");
        // Repeats the search of newest because that one returns a const pointer and aplicar has to
        // change the document. The situation is not checked: resolving an authorised document with
        // no script left gives it a new protocol.
        Documento* alvo = nullptr;
        for (auto& d : documents_)
            if (d.chave == chave && (!alvo || d.handle > alvo->handle)) alvo = &d;
        if (!alvo) return text(exceptionText(naoEncontrado, "Documento nao encontrado"));
        aplicar(*alvo);
        return text("Documento resolvido: " + alvo->situacao);
    });

    route("POST", kind + "/descarta", [this, naoEncontrado](const ManagerRequest& r) {
        const std::string chave = r.field("chaveNota");
        const auto antes = documents_.size();
        // Removes all documents of the key except authorised ones, cancelled ones included. If
        // nothing but authorised ones exist, the size stays the same and the answer is not found.
        documents_.erase(std::remove_if(documents_.begin(), documents_.end(),
                                        [&](const Documento& d) {
                                            return d.chave == chave && d.situacao != "AUTORIZADA";
                                        }),
                         documents_.end());
        if (antes == documents_.size()) return text(exceptionText(naoEncontrado, "Documento nao encontrado"));
        return text("Documento descartado");
    });

    route("POST", kind + "/cancela", [this, naoEncontrado](const ManagerRequest& r) {
        const std::string chave = r.field("ChaveNota");
        Documento* alvo = nullptr;
        // No break, so the last match wins, which is the newest because documents are appended in
        // handle order. The refusal below comes as result fields with an empty protocol, not as
        // exception text.
        for (auto& d : documents_)
            if (d.chave == chave && d.situacao == "AUTORIZADA") alvo = &d;
        if (!alvo) return text(joinFields({"", "494", "Rejeicao: Chave de Acesso inexistente"}));
        // A repeated cancellation no longer finds this document and gets 494. The authorisation's
        // protocol and XML stay untouched beside the cancellation's own.
        alvo->situacao = "CANCELADA";
        alvo->justificativa = r.field("Justificativa");
        alvo->nprotcanc = std::to_string(nextProtocol_++);
        alvo->dtCancelamento = now();
        alvo->xmlCancelamento =
            "<procCancNFe><retCancNFe><nProt>" + alvo->nprotcanc + "</nProt></retCancNFe></procCancNFe>";
        return text(joinFields({alvo->nprotcanc, "135", "Evento registrado e vinculado a NF-e"}));
    });

    // Checks nothing in the request and keeps no record of the voided range; it merely uses up a
    // protocol number.
    route("POST", kind + "/inutiliza", [this](const ManagerRequest&) {
        return text(
            joinFields({std::to_string(nextProtocol_++), "102", "Inutilizacao de numero homologado"}));
    });

    route("POST", kind + "/email", [this, naoEncontrado](const ManagerRequest& r) {
        // The document must exist, but no message is sent or recorded; the answer just repeats the
        // address.
        if (!newest(r.field("ChaveNota")))
            return text(exceptionText(naoEncontrado, "Documento nao encontrado"));
        return text("E-mail enviado para " + r.field("EmailDestinatario"));
    });

    route("GET", kind + "/imprime", [this, naoEncontrado](const ManagerRequest& r) {
        const std::string chave = r.hasParam("ChaveNota") ? r.param("ChaveNota") : r.param("chavenota");
        if (!newest(chave)) return text(exceptionText(naoEncontrado, "Documento nao encontrado"));
        // The link leads to the handler that envia registered for this key. Without url=1 the
        // answer only names the printer.
        if (r.param("url") == "1" || r.param("Url") == "1")
            return text(baseUrl() + "/ManagerAPIWeb/pdf/" + chave + ".pdf");
        return text("Documento enviado para a impressora " + r.param("Impressora"));
    });
}

}  // namespace fakes
