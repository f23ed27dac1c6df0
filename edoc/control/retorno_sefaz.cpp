#include "edoc/control/retorno_sefaz.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/net/xml_answer.h"

namespace {

struct XmlDoc {
    explicit XmlDoc(const QString& text) {
        const QByteArray bytes = text.toUtf8();
        doc = net::readXmlAnswer(bytes, "retorno.xml").release();
        if (!doc) {
            const xmlError* e = xmlGetLastError();
            throw std::runtime_error(QString("XML inválido: %1")
                                         .arg(e && e->message ? QString::fromUtf8(e->message).trimmed()
                                                              : QString("documento vazio"))
                                         .toStdString());
        }
    }
    ~XmlDoc() { xmlFreeDoc(doc); }
    xmlNodePtr root() const { return xmlDocGetRootElement(doc); }
    xmlDocPtr doc = nullptr;
};

QString nome(xmlNodePtr n) { return QString::fromUtf8(reinterpret_cast<const char*>(n->name)); }

QString texto(xmlNodePtr n) {
    xmlChar* c = xmlNodeGetContent(n);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(c));
    xmlFree(c);
    return s;
}

// Element children in document order.
void filhos(xmlNodePtr n, const std::function<void(xmlNodePtr)>& f) {
    if (!n) return;
    for (xmlNodePtr c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) f(c);
}

xmlNodePtr primeiroFilho(xmlNodePtr n) {
    if (!n) return nullptr;
    for (xmlNodePtr c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

QString filhoTexto(xmlNodePtr n, const QString& tag) {
    QString valor;
    filhos(n, [&](xmlNodePtr c) {
        if (nome(c) == tag) valor = texto(c);
    });
    return valor;
}

TRetornoManager novo(const QString& xml) {
    TRetornoManager r;
    r.XML = xml.split('\n');
    return r;
}

}  // namespace

QString situacaoPorCStat(int cStat) {
    switch (cStat) {
    case 1: case 100: case 138: case 150: return "A";
    case 3: case 101: case 135: case 151: case 155: return "C";
    case 103: case 104: case 105: case 204: case 501: return "P";
    case 110: return "G";
    case 132: return "E";
    case 656: return "X";
    default: return "D";
    }
}

QString situacaoEventoPorCStat(int cStat) { return cStat == 135 ? "A" : "P"; }

QString converterDataHoraSefaz(const QString& textoData) {
    QString t = textoData.left(19);
    t.replace('T', ' ');
    return t.mid(8, 2) + "/" + t.mid(5, 2) + "/" + t.mid(0, 4) + " " + t.mid(11, 8);
}

QString formatarDataHoraEvento(const QString& sufixo, const QDateTime& momento) {
    QString t = momento.toString("yyyy-MM-dd") + "T" + momento.toString("HH:mm:ss");
    if (!sufixo.isEmpty()) t += sufixo;
    return t;
}

QString extrairTag(const QString& t, const QString& abertura, const QString& fechamento) {
    const int i = t.indexOf(abertura);
    if (i < 0) return {};
    const int inicio = i + abertura.size() + 1;
    const int fim = t.indexOf(fechamento, inicio);
    if (fim < 0) return {};
    return t.mid(inicio, fim - inicio);
}

QString descricaoTipoEvento(const QString& codigo) {
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (!ok) throw std::runtime_error(QString("'%1' is not a valid integer value").arg(codigo).toStdString());
    switch (n) {
    case 110110: return "Carta de Correção";
    case 110111: return "Cancelamento";
    case 110112: return "Encerramento";
    default: return {};
    }
}

TRetornoManager lerRetornoStatusServico(const QString& xml) {
    XmlDoc d(xml);
    TRetornoManager r = novo(xml);
    filhos(d.root(), [&](xmlNodePtr c) {
        const QString n = nome(c);
        if (n == "cStat") r.situacao = texto(c);
        else if (n == "xMotivo") r.descricaoRetorno = texto(c);
    });
    return r;
}

TRetornoManager lerRetornoRecibo(const QString& xml) {
    XmlDoc d(xml);
    TRetornoManager r = novo(xml);
    const QString cStat = filhoTexto(d.root(), "cStat");
    const QString xMotivo = filhoTexto(d.root(), "xMotivo");
    filhos(d.root(), [&](xmlNodePtr c) {
        r.situacao = cStat;
        r.descricaoSituacao = xMotivo;
        const QString n = nome(c);
        if (n == "infRec") {
            bool achou = false;
            filhos(c, [&](xmlNodePtr f) {
                if (!achou && nome(f) == "nRec") {
                    r.recibo = texto(f);
                    achou = true;
                }
            });
        } else if (n == "protNFe") {
            filhos(primeiroFilho(c), [&](xmlNodePtr f) {
                const QString m = nome(f);
                if (m == "chNFe") r.chaveAcesso = texto(f);
                else if (m == "nProt") r.protocolo = texto(f);
                else if (m == "dhRecbto") r.dataAutorizacao = converterDataHoraSefaz(texto(f));
                else if (m == "nRec") r.recibo = texto(f);
                else if (m == "xMotivo") r.descricaoSituacao = texto(f);
                else if (m == "cStat") r.situacao = texto(f);
            });
            if (!r.protocolo.isEmpty() && !r.dataAutorizacao.isEmpty() && r.recibo.isEmpty()) r.recibo = r.protocolo;
        } else if (n == "protCTe" || n == "protMDFe") {
            const QString chave = n == "protCTe" ? "chCTe" : "chMDFe";
            filhos(primeiroFilho(c), [&](xmlNodePtr f) {
                const QString m = nome(f);
                if (m == chave) r.chaveAcesso = texto(f);
                else if (m == "nProt") r.protocolo = texto(f);
                else if (m == "dhRecbto") r.dataAutorizacao = converterDataHoraSefaz(texto(f));
            });
        }
    });
    return r;
}

TRetornoRecibo lerRetornoLote(const QString& xml, int quantidadeNotas) {
    XmlDoc d(xml);
    TRetornoRecibo r;
    r.protNFe.resize(qMax(0, quantidadeNotas));
    int proximo = 0;
    filhos(d.root(), [&](xmlNodePtr c) {
        const QString n = nome(c);
        if (n == "nRec") r.nRec = texto(c);
        else if (n == "cStat") r.cStat = texto(c);
        else if (n == "xMotivo") r.xMotivo = texto(c);
        else if (n == "dhRecbto") r.dhRecbto = converterDataHoraSefaz(texto(c));
        else if (n == "protNFe" && proximo < r.protNFe.size()) {
            TRetornoManager& p = r.protNFe[proximo++];
            filhos(primeiroFilho(c), [&](xmlNodePtr f) {
                const QString m = nome(f);
                if (m == "chNFe") p.chaveAcesso = texto(f);
                else if (m == "cStat") p.situacao = texto(f);
                else if (m == "nProt") p.protocolo = texto(f);
                else if (m == "dhRecbto") p.dataAutorizacao = converterDataHoraSefaz(texto(f));
                else if (m == "xMotivo") p.descricaoSituacao = texto(f);
            });
            p.XML = xml.split('\n');
        }
    });
    return r;
}

TRetornoManager lerRetornoConsulta(const QString& xml) {
    XmlDoc d(xml);
    TRetornoManager r = novo(xml);
    QString status;
    // Cancellation or closing events inside a process group, by event type.
    auto eventos = [&](xmlNodePtr grupo, const QString& filho, const QString& chave, bool mdfe) {
        filhos(grupo, [&](xmlNodePtr ev) {
            if (nome(ev) != filho) return;
            xmlNodePtr inf = primeiroFilho(ev);
            const QString tipo = filhoTexto(inf, "tpEvento");
            const bool cancelamento = tipo == "110111";
            const bool encerramento = mdfe && tipo == "110112";
            if (!cancelamento && !encerramento) return;
            filhos(inf, [&](xmlNodePtr f) {
                const QString m = nome(f);
                if (m == chave) r.chaveAcesso = texto(f);
                else if (m == "nProt") (cancelamento ? r.protocoloCancelamento : r.protocoloEncerramento) = texto(f);
                else if (m == "dhRegEvento") (cancelamento ? r.dataCancelamento : r.dataEncerramento) = texto(f);
            });
        });
    };
    filhos(d.root(), [&](xmlNodePtr c) {
        const QString n = nome(c);
        if (n == "cStat") {
            r.situacao = texto(c);
            status = r.situacao;
        } else if (n == "xMotivo") r.descricaoSituacao = texto(c);
        else if (n == "chNFe") r.chaveAcesso = texto(c);
        else if (n == "nProt") r.protocolo = texto(c);
        else if (n == "dhRecbto") r.dataAutorizacao = converterDataHoraSefaz(texto(c));
        else if (n == "protNFe") {
            if (status == "101" || status == "151" || status == "155") return;
            filhos(primeiroFilho(c), [&](xmlNodePtr f) {
                const QString m = nome(f);
                if (m == "chNFe") r.chaveAcesso = texto(f);
                else if (m == "nProt") r.protocolo = texto(f);
                else if (m == "dhRecbto") r.dataAutorizacao = converterDataHoraSefaz(texto(f));
                else if (m == "cStat") r.situacao = texto(f);
                else if (m == "xMotivo") r.descricaoSituacao = texto(f);
            });
        } else if (n == "retCancNFe") {
            filhos(primeiroFilho(c), [&](xmlNodePtr f) {
                const QString m = nome(f);
                if (m == "chNFe") r.chaveAcesso = texto(f);
                else if (m == "nProt") r.protocoloCancelamento = texto(f);
                else if (m == "dhRecbto") r.dataCancelamento = texto(f);
            });
        } else if (n == "protCTe" || n == "protMDFe") {
            const QString chave = n == "protCTe" ? "chCTe" : "chMDFe";
            filhos(primeiroFilho(c), [&](xmlNodePtr f) {
                const QString m = nome(f);
                if (m == chave) r.chaveAcesso = texto(f);
                else if (m == "nProt") r.protocolo = texto(f);
                else if (m == "dhRecbto") r.dataAutorizacao = converterDataHoraSefaz(texto(f));
            });
        } else if (n == "procEventoNFe") eventos(c, "retEvento", "chNFe", false);
        else if (n == "procEventoCTe") eventos(c, "retEventoCTe", "chCTe", false);
        else if (n == "procEventoMDFe") eventos(c, "retEventoMDFe", "chMDFe", true);
        else if (n == "retEnvEvento") {
            filhos(c, [&](xmlNodePtr ev) {
                if (nome(ev) != "retEvento") return;
                filhos(primeiroFilho(ev), [&](xmlNodePtr f) {
                    const QString m = nome(f);
                    if (m == "cStat") r.situacao = texto(f);
                    else if (m == "xMotivo") r.descricaoSituacao = texto(f);
                    else if (m == "chNFe") r.chaveAcesso = texto(f);
                    else if (m == "nProt") r.protocoloCancelamento = texto(f);
                    else if (m == "dhRegEvento") r.dataCancelamento = texto(f);
                });
            });
        }
    });
    return r;
}

TRetornoManager lerRetornoEvento(const QString& xml) {
    XmlDoc d(xml);
    TRetornoManager r = novo(xml);
    filhos(d.root(), [&](xmlNodePtr c) {
        const QString n = nome(c);
        if (n == "retEnvEvento") {
            filhos(c, [&](xmlNodePtr ev) {
                if (nome(ev) != "retEvento") return;
                filhos(primeiroFilho(ev), [&](xmlNodePtr f) {
                    const QString m = nome(f);
                    if (m == "chNFe") r.chaveAcesso = texto(f);
                    else if (m == "cStat") r.codigoRetorno = texto(f);
                    else if (m == "nProt") r.protocoloCancelamento = texto(f);
                    else if (m == "dhRegEvento") r.dataCancelamento = texto(f);
                    else if (m == "xMotivo") r.descricaoRetorno = texto(f);
                    else if (m == "xEvento") r.descricaoRetorno += ". " + texto(f);
                });
            });
        } else if (n == "infEvento") {
            filhos(c, [&](xmlNodePtr f) {
                const QString m = nome(f);
                if (m == "chCTe" || m == "chMDFe") r.chaveAcesso = texto(f);
                else if (m == "nProt") r.protocoloCancelamento = texto(f);
                else if (m == "cStat") r.situacao = texto(f);
                else if (m == "dhRegEvento") r.dataCancelamento = texto(f);
                else if (m == "xMotivo") r.descricaoSituacao = texto(f);
            });
        } else if (n == "retEvento") {
            filhos(primeiroFilho(c), [&](xmlNodePtr f) {
                const QString m = nome(f);
                if (m == "chNFe") r.chaveAcesso = texto(f);
                else if (m == "cStat") r.situacao = texto(f);
                else if (m == "nProt") r.protocoloCancelamento = texto(f);
                else if (m == "dhRegEvento") r.dataCancelamento = texto(f);
                else if (m == "xMotivo") r.descricaoSituacao = texto(f);
                else if (m == "xEvento") r.descricaoRetorno = r.descricaoSituacao + ". " + texto(f);
            });
            if (!r.descricaoSituacao.trimmed().isEmpty() && r.descricaoRetorno.trimmed().isEmpty())
                r.descricaoRetorno = r.descricaoSituacao;
        }
    });
    return r;
}

TRetornoManager lerRetornoEventoCTe(const QString& xml) {
    XmlDoc d(xml);
    TRetornoManager r = novo(xml);
    const bool raizCTe = nome(d.root()) == "retEventoCTe";
    filhos(d.root(), [&](xmlNodePtr c) {
        const QString n = nome(c);
        if (n == "infEvento" && raizCTe) {
            filhos(c, [&](xmlNodePtr f) {
                const QString m = nome(f);
                if (m == "chCTe") r.chaveAcesso = texto(f);
                else if (m == "nProt") r.protocolo = texto(f);
                else if (m == "dhRegEvento") r.dataAutorizacao = converterDataHoraSefaz(texto(f));
                else if (m == "cStat") r.situacao = texto(f);
                else if (m == "xMotivo") r.descricaoSituacao = texto(f);
            });
        } else if (n == "retEnvEvento") {
            filhos(c, [&](xmlNodePtr ev) {
                if (nome(ev) != "retEvento") return;
                filhos(ev, [&](xmlNodePtr inf) {
                    if (nome(inf) != "infEvento") return;
                    filhos(inf, [&](xmlNodePtr f) {
                        const QString m = nome(f);
                        if (m == "xMotivo") r.descricaoRetorno = texto(f);
                        else if (m == "cStat") r.situacao = texto(f);
                        else if (m == "dhRegEvento") r.dataAutorizacao = converterDataHoraSefaz(texto(f));
                        else if (m == "nProt") r.protocolo = texto(f);
                    });
                });
            });
        }
    });
    return r;
}

TRetornoManager lerRetornoInutilizacao(const QString& xml) {
    XmlDoc d(xml);
    TRetornoManager r = novo(xml);
    filhos(d.root(), [&](xmlNodePtr c) {
        if (nome(c) != "infInut") return;
        filhos(c, [&](xmlNodePtr f) {
            const QString m = nome(f);
            if (m == "cStat") r.codigoRetorno = texto(f);
            else if (m == "dhRecbto") r.dataAutorizacao = converterDataHoraSefaz(texto(f));
            else if (m == "xMotivo") r.descricaoRetorno = texto(f);
            else if (m == "nProt") r.protocolo = texto(f);
        });
    });
    return r;
}

TRetEventos lerRetornoEventos(const QString& xml) {
    XmlDoc d(xml);
    TRetEventos r;
    QList<xmlNodePtr> eventos;
    filhos(d.root(), [&](xmlNodePtr c) {
        const QString n = nome(c);
        if (n == "cStat" && texto(c).trimmed() == "656") throw std::runtime_error("656 - Consumo Indevido");
        if (n == "procEventoNFe")
            filhos(c, [&](xmlNodePtr e) { if (nome(e) == "retEvento") eventos << e; });
        else if (n == "procEventoCTe")
            filhos(c, [&](xmlNodePtr e) { if (nome(e) == "retEventoCTe") eventos << e; });
        else if (n == "retEvento")
            eventos << c;
    });
    for (xmlNodePtr e : eventos) {
        TRecEvento ev;
        filhos(primeiroFilho(e), [&](xmlNodePtr f) {
            const QString m = nome(f);
            if (m == "nProt") ev.protocolo = texto(f);
            else if (m == "dhRegEvento") ev.data = converterDataHoraSefaz(texto(f));
            else if (m == "tpEvento") {
                ev.codigoEvento = texto(f);
                ev.evento = descricaoTipoEvento(ev.codigoEvento);
            } else if (m == "cStat") ev.situacao = texto(f);
            else if (m == "xMotivo") ev.retorno = texto(f);
        });
        r.Eventos << ev;
    }
    r.Xml = xml.split('\n');
    return r;
}

TRetornoManager formatarRetornoConsulta(const TRetornoManager& e, double idDocumento) {
    try {
        TRetornoManager r;
        r.id_documento = idDocumento;
        r.protocolo = e.protocolo;
        r.chaveAcesso = e.chaveAcesso;
        r.dataCancelamento = e.dataCancelamento;
        r.dataAutorizacao = e.dataAutorizacao;
        r.protocoloCancelamento = e.protocoloCancelamento;
        r.protocoloEncerramento = e.protocoloEncerramento;
        r.codigoRetorno = e.situacao;
        r.descricaoRetorno = e.descricaoSituacao;
        bool ok = false;
        const int cStat = e.situacao.trimmed().toInt(&ok);
        if (!ok) throw std::runtime_error(QString("'%1' is not a valid integer value").arg(e.situacao).toStdString());
        r.situacao = situacaoPorCStat(cStat);
        const QString& k = r.chaveAcesso;
        r.modeloDocumento = k.mid(20, 2);
        r.serie_documento = k.mid(22, 3);
        r.numero_documento = k.mid(25, 9);
        r.formaEmissao = k.mid(34, 1);
        r.digitoChaveAcesso = k.right(1);
        r.EPEC = r.modeloDocumento == "55" && (r.descricaoRetorno.contains(" EPEC ") || r.formaEmissao == "4");
        r.xmlDestinatario = e.XML ? e.XML->join('\n') : QString();
        return r;
    } catch (const std::exception& ex) {
        throw std::runtime_error(("Atenção! O Zerorad oVor encontrou problemas com este documento! Verifique! \r" +
                                  QString::fromUtf8(ex.what()))
                                     .toStdString());
    }
}
