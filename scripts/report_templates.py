#!/usr/bin/env python3
"""Writes the shipped report templates (resources/report/*.fr3) from the compact
descriptions below: document forms, list reports, labels and price tags.
Run it after changing a description and commit the regenerated files."""
import os
import sys
from xml.sax.saxutils import escape, quoteattr

DS = 'frxDBDataset1'
MONEY = '#,0.00'
QTY = '#,0.##'
PRICE = '#,0.00##'
FONT = 'Noto Sans CJK SC'
HEAD_FILL = '#eef1f5'


def num(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')


class Obj:
    def __init__(self, tag, x, y, w, h, text='', **a):
        self.tag, self.x, self.y, self.w, self.h, self.text, self.a = tag, x, y, w, h, text, a

    def xml(self, name):
        attrs = {'name': name, 'x': num(self.x), 'y': num(self.y), 'w': num(self.w), 'h': num(self.h)}
        if self.tag in ('text', 'barcode'):
            attrs['size'] = num(self.a.get('size', 9))
        for k in ('pen', 'color', 'fill', 'bold', 'halign', 'valign', 'frame', 'format', 'wrap', 'shrink', 'type', 'hrt'):
            if k in self.a and self.a[k] not in (None, False, ''):
                v = self.a[k]
                attrs[k] = '1' if v is True else (num(v) if isinstance(v, float) else str(v))
        at = ' '.join('%s=%s' % (k, quoteattr(v)) for k, v in attrs.items())
        return '  <%s %s>%s</%s>' % (self.tag, at, escape(self.text), self.tag) if self.text else '  <%s %s/>' % (self.tag, at)


def T(x, y, w, h, text, **a):
    return Obj('text', x, y, w, h, text, **a)


def L(x, y, w, h, **a):
    return Obj('line', x, y, w, h, **a)


class Band:
    def __init__(self, kind, height, objs, **a):
        self.kind, self.height, self.objs, self.a = kind, height, objs, a


class Report:
    def __init__(self, width, height, margins=(8, 6, 8, 6)):
        self.width, self.height, self.margins = width, height, margins
        self.bands = []

    @property
    def inner(self):
        return self.width - self.margins[0] - self.margins[2]

    def add(self, kind, height, objs, **a):
        self.bands.append(Band(kind, height, objs, **a))

    def xml(self):
        out = ['<?xml version="1.0" encoding="UTF-8"?>', '<report version="1">',
               '<page width="%s" height="%s" left="%s" top="%s" right="%s" bottom="%s"/>'
               % ((num(self.width), num(self.height)) + tuple(num(m) for m in self.margins))]
        counter = 0
        for b in self.bands:
            attrs = 'kind="%s" height="%s"' % (b.kind, num(b.height))
            for k in ('dataset', 'condition', 'columns', 'stretch', 'firstpage'):
                if k in b.a:
                    v = b.a[k]
                    attrs += ' %s=%s' % (k, quoteattr('1' if v is True else '0' if v is False else str(v)))
            out.append('<band %s>' % attrs)
            for o in b.objs:
                counter += 1
                out.append(o.xml('%s%d' % ({'text': 'Memo', 'line': 'Line', 'rect': 'Shape', 'barcode': 'Barcode'}[o.tag], counter)))
            out.append('</band>')
        out.append('</report>')
        return '\n'.join(out) + '\n'


def field(name, ds=DS):
    return '[%s."%s"]' % (ds, name)


def table(cols, inner, ds, row_h=6.5, head_h=7, size=9):
    """Column header and master band of a framed table; cols are (caption, content, weight, kind)."""
    total = sum(c[2] for c in cols)
    x = 0.0
    head, body = [], []
    for caption, content, weight, kind, *_ in cols:
        w = inner * weight / total
        align = 'right' if kind in ('money', 'qty', 'price') else ('center' if kind == 'center' else None)
        fmt = {'money': MONEY, 'qty': QTY, 'price': PRICE}.get(kind)
        head.append(T(x, 0, w, head_h, caption, size=size, bold=True, halign='center', frame='ltrb', fill=HEAD_FILL))
        text = content if content.startswith('[') else field(content, ds)
        body.append(T(x, 0, w, row_h, text, size=size, halign=align, frame='ltrb', format=fmt,
                      wrap=kind == 'wrap', shrink=kind in ('money', 'qty', 'price', 'shrink')))
        x += w
    return head, body


def sum_row(cols, inner, ds, label='合计', h=6.5, size=9):
    total = sum(c[2] for c in cols)
    x = 0.0
    objs = []
    label_w = 0.0
    first_sum = next((i for i, c in enumerate(cols) if len(c) > 4 and c[4]), None)
    for i, c in enumerate(cols):
        w = inner * c[2] / total
        if first_sum is not None and i < first_sum:
            label_w += w
        else:
            text = '[SUM(%s."%s")]' % (ds, c[1]) if len(c) > 4 and c[4] else ''
            fmt = {'money': MONEY, 'qty': QTY, 'price': PRICE}.get(c[3])
            objs.append(T(x, 0, w, h, text, size=size, bold=True, halign='right', frame='ltrb', format=fmt, shrink=True))
        x += w
    objs.insert(0, T(0, 0, label_w, h, label, size=size, bold=True, halign='center', frame='ltrb'))
    return objs


PARTIES = {
    'ghs': [('供货商', '[ghsName]', 2.2), ('联系人', '[ghsLxr]', 1.0), ('电话', '[ghsTele]', 1.3)],
    'ghs2': [('地址', '[ghsAddress]', 4.5)],
    'kh': [('客户', '[khName]', 2.2), ('联系人', '[khLxr]', 1.0), ('电话', '[khTele]', 1.3)],
    'kh2': [('地址', '[khAddress]', 4.5)],
}


def label_row(items, inner, y, h=5.5, size=9):
    total = sum(i[2] for i in items)
    x = 0.0
    objs = []
    for caption, value, weight, *fmt in items:
        w = inner * weight / total
        objs.append(T(x, y, w, h, '%s：%s' % (caption, value), size=size, shrink=True, format=fmt[0] if fmt else None))
        x += w
    return objs


def doc_form(title, head_rows, cols, summary_rows, sign, page=(241, 140), group=None):
    r = Report(*page)
    inner = r.inner
    objs = [T(0, 0, inner, 7.5, '[comName]', size=15, bold=True, halign='center'),
            T(0, 7.5, inner, 6.5, title, size=12.5, bold=True, halign='center'),
            L(inner / 2 - 22, 14, 44, 0, pen=0.3),
            T(0, 14.5, inner * 0.4, 5, '[comAddress]', size=7.5, shrink=True),
            T(inner * 0.4, 14.5, inner * 0.35, 5, '电话：[comTele]', size=7.5, shrink=True),
            T(inner * 0.75, 14.5, inner * 0.25, 5, '单号：' + field('gl_djh'), size=9, bold=True, halign='right')]
    y = 19.5
    for row in head_rows:
        objs += label_row(row, inner, y)
        y += 5.5
    r.add('ReportTitle', y + 1, objs)
    # Continuation pages repeat the title and the number; the first page has them in its title band.
    r.add('PageHeader', 13, [T(0, 0, inner, 6.5, '[comName]', size=11, bold=True, halign='center'),
                             T(0, 6.5, inner, 6, title, size=11, bold=True, halign='center'),
                             T(inner * 0.65, 6.5, inner * 0.35, 6, '单号：' + field('gl_djh'), size=9, bold=True, halign='right')],
          firstpage=False)
    head, body = table(cols, inner, DS)
    r.add('ColumnHeader', 7, head)
    if group:
        r.add('GroupHeader', 6.5, group(inner), condition=field('id'))
    r.add('MasterData', 6.5, body, dataset=DS, stretch=True)
    objs = sum_row(cols, inner, DS)
    y = 6.5
    for row in summary_rows:
        objs += label_row(row, inner, y + 0.8, h=5.5)
        y += 5.5
    y += 1.5
    objs += label_row(sign, inner, y, h=5.5)
    r.add('ReportSummary', y + 6, objs)
    r.add('PageFooter', 6, [L(0, 0.5, inner, 0, pen=0.15),
                            T(0, 1, inner * 0.6, 5, '打印时间：[Date] [Time]', size=7.5),
                            T(inner * 0.6, 1, inner * 0.4, 5, '第 [Page] 页 / 共 [TotalPages] 页', size=7.5, halign='right')])
    return r


def lines(*cols):
    return [c for c in cols if c]


SEQ = ('序号', '[Line]', 0.6, 'center')
GOODS = [('商品编号', 'g_sn', 1.6, 'shrink'), ('商品名称', 'g_name', 3.0, 'wrap'), ('规格', 'gg_name', 1.3, 'shrink'),
         ('单位', 'dw_name', 0.7, 'center')]
NOTE = ('备注', 't_ph', 1.4, 'shrink')


def trade_cols(qty, price, amount, with_price, extra=()):
    cols = [SEQ] + GOODS + [('数量', qty, 1.1, 'qty', True)]
    if with_price:
        cols += list(extra) + [('单价', price, 1.2, 'price'), ('金额', amount, 1.4, 'money', True)]
    return cols + [NOTE]


def sign_row(receiver):
    return [('制单', '', 1), ('审核', '[checker]', 1), ('经办人', '[uName]', 1), (receiver, '', 1.3)]


def money_rows(with_price, due, paid, kind):
    if not with_price:
        return [[('备注', '[Note]', 1)]]
    rows = [[('金额大写', '[yf]', 2.6), ('优惠', '[xxyh]', 1, MONEY), (due, '[xxyf]', 1, MONEY), (paid, '[xxsf]', 1, MONEY)]] if kind in ('cgjh', 'spxs') \
        else [[('金额大写', '[yf]', 2.6), ('实退大写', '[sf]', 2.4)]]
    if kind in ('spxs', 'xsth'):
        rows.append([('上次欠款', '[khqk]', 1, MONEY), ('累计欠款', '[ljqkje]', 1, MONEY), ('备注', '[Note]', 2.6)])
    else:
        rows.append([('备注', '[Note]', 1)])
    return rows


def trade(name, title, party, qty, price, amount, with_price, kind, due, paid, receiver, extra=()):
    head = [PARTIES[party] + [('仓库', '[ckName]', 1.4), ('日期', '[jhDate]', 1.4)], PARTIES[party + '2'] + [('经办人', '[uName]', 1.4)]]
    return doc_form(title, head, trade_cols(qty, price, amount, with_price, extra), money_rows(with_price, due, paid, kind), sign_row(receiver))


def stock_doc(title, head, qty, price, amount, with_price, sign=None, qty_caption='数量', words=True):
    cols = [SEQ] + GOODS + [(qty_caption, qty, 1.1, 'qty', True)]
    if with_price:
        cols += [('单价', price, 1.2, 'price'), ('金额', amount, 1.4, 'money', True)]
    cols += [NOTE]
    summary = [[('备注', '[Note]', 1)]]
    return doc_form(title, head, cols, summary, sign or sign_row('领料人签字'))


def assembly(title, with_cost, plan=False):
    def group(inner):
        items = [('产品', field('g_name'), 2.6), ('规格', field('gg_name'), 1.3), ('单位', field('dw_name'), 0.8),
                 ('生产数量', field('jg_sl'), 1.2)]
        if not plan:
            items.append(('报废', field('jg_bfsl'), 1.0))
        if with_cost:
            items += [('单位成本', field('jg_cb'), 1.3), ('总成本', field('jg_zcb'), 1.4)]
        objs = label_row(items, inner, 0.5, h=6)
        for o in objs:
            o.a['bold'] = True
        return [T(0, 0, inner, 6.5, '', frame='ltrb', fill='#f7f7f7')] + objs
    cols = [('配料编号', 'pl_gsn', 1.5, 'shrink'), ('配料名称', 'gname', 2.6, 'wrap'), ('规格', 'ggnme', 1.2, 'shrink'),
            ('单位', 'dwname', 0.7, 'center'), ('仓库', 'ck_name', 1.2, 'shrink'), ('单位用量', 'pl_sl', 1.1, 'qty'),
            ('配料总数', 'pl_zsl', 1.1, 'qty')]
    if with_cost:
        cols += [('配料单价', 'pl_dj', 1.1, 'price'), ('配料总成本', 'pl_zcb', 1.3, 'money')]
    cols += [('备注', 'pl_note', 1.2, 'shrink')]
    head = [[('部门', '[deName]', 1), ('仓库', '[ckName]', 1), ('日期', '[jhDate]', 1), ('经办人', '[uName]', 1)]]
    totals = [('产品总数', '[zsl]', 1, QTY), ('报废总数', '[bfsl]', 1, QTY)] + ([('总成本', '[zcb]', 1, MONEY)] if with_cost else []) + [('备注', '[Note]', 2)]
    if plan:
        head = [[('订单号', '[tDdh]', 1), ('开单日期', '[jhDate]', 1), ('交货日期', '[tJhrq]', 1), ('经办人', '[uName]', 1)]]
        totals = [('计划总数', '[zsl]', 1, QTY), ('总成本', '[zcb]', 1, MONEY), ('备注', '[tNote]', 2)]
    return doc_form(title, head, cols, [totals], sign_row('生产负责人'), group=group)


def documents():
    d = {}
    for suffix, wp in (('', True), ('2', False)):
        d['cgjh%s.fr3' % suffix] = trade('cgjh', '采购进货单', 'ghs', 'jh_sl', 'jh_dj', 'jh_zje', wp, 'cgjh', '应付', '实付', '收货人签字')
        d['cgth%s.fr3' % suffix] = trade('cgth', '采购退货单', 'ghs', 'th_sl', 'th_dj', 'th_zje', wp, 'cgth', '应退', '实退', '供货商签字')
    for suffix, wp in (('', True), ('4', False)):
        d['spxs%s.fr3' % suffix] = trade('spxs', '商品销售单', 'kh', 'ls_sl', 'ls_dj', 'ls_zje', wp, 'spxs', '应收', '实收', '客户签字',
                                         extra=[('折扣', 'ls_dzl', 0.8, 'price')])
        d['xsth%s.fr3' % suffix] = trade('xsth', '顾客退货单', 'kh', 'th_sl', 'th_dj', 'th_zje', wp, 'xsth', '应退', '实退', '客户签字')
    transfer = [[('调出仓库', '[ckOut]', 1), ('调入仓库', '[ckIn]', 1), ('日期', '[jhDate]', 1), ('经办人', '[uName]', 1)]]
    d['kcdbd.fr3'] = stock_doc('库存调拨单', transfer, 'db_sl', 'db_dj', 'db_zje', True, sign_row('收货人签字'), '调拨数量')
    kcdbd2 = doc_form('库存调拨单', transfer,
                      [SEQ] + GOODS + [('调拨数量', 'db_sl', 1.1, 'qty', True), ('售价', 'db_sj', 1.2, 'price'), NOTE],
                      [[('售价金额大写', '[yf]', 3), ('备注', '[Note]', 2)]], sign_row('收货人签字'))
    d['kcdbd2.fr3'] = kcdbd2
    count = [[('日期', '[jhDate]', 1), ('备注', '[Note]', 3)]]
    d['kcpdd.fr3'] = doc_form('库存盘点单', count,
                              [SEQ] + GOODS + [('账面数量', 'kc_sl', 1.1, 'qty', True), ('盘点数量', 'pd_sl', 1.1, 'qty', True),
                                               ('差异数量', 'cysl', 1.1, 'qty', True), ('核算单价', 'pd_dj', 1.1, 'price'),
                                               ('盈亏金额', 'pd_zje', 1.3, 'money', True)],
                              [], sign_row('盘点人签字'))
    prod = [[('生产部门', '[deName]', 1), ('仓库', '[ckName]', 1), ('日期', '[jhDate]', 1), ('经办人', '[uName]', 1)]]
    dept = [[('领用部门', '[deName]', 1), ('仓库', '[ckName]', 1), ('日期', '[jhDate]', 1), ('经办人', '[uName]', 1)]]
    for suffix, wp in (('', True), ('2', False)):
        d['scrkd%s.fr3' % suffix] = stock_doc('生产入库单', prod, 'sc_sl', 'sc_dj', 'sc_zje', wp, sign_row('入库人签字'))
        d['sctkd%s.fr3' % suffix] = stock_doc('生产退回单', prod, 'sc_sl', 'sc_dj', 'sc_zje', wp, sign_row('退回人签字'))
        d['bmlyd%s.fr3' % suffix] = stock_doc('部门领用单', dept, 'ly_sl', 'ly_dj', 'ly_zje', wp, sign_row('领用人签字'))
        d['bmthd%s.fr3' % suffix] = stock_doc('部门退回单', dept, 'ly_sl', 'ly_dj', 'ly_zje', wp, sign_row('退回人签字'))
        loss_cols = [SEQ] + GOODS + [('数量', 'sl', 1.1, 'qty', True)]
        if wp:
            loss_cols += [('单价', 'dj', 1.2, 'price'), ('金额', 'zje', 1.4, 'money', True)]
        loss_cols += [('备注', 'dnote', 1.6, 'shrink')]
        d['bsby%s.fr3' % suffix] = doc_form('[title]', [[('仓库', '[ckName]', 1), ('日期', '[jhDate]', 1), ('经办人', '[uName]', 1),
                                                          ('制单', '[aName]', 1)]], loss_cols, [[('说明', '[dNote]', 1)]], sign_row('仓管签字'))
        d['cpjgd%s.fr3' % suffix] = assembly('产品加工单', wp)
    d['plan.fr3'] = assembly('生产计划单', True, plan=True)
    return d


def list_report(title, ds, cols, landscape=False, dates=True):
    r = Report(297, 210, (10, 8, 10, 8)) if landscape else Report(210, 297, (10, 10, 10, 10))
    inner = r.inner
    objs = [T(0, 0, inner, 8, '[comName]', size=14, bold=True, halign='center'),
            T(0, 8, inner, 7, title, size=12, bold=True, halign='center')]
    if dates:
        objs.append(T(0, 15.5, inner * 0.5, 5, '统计日期：[date1] 至 [date2]', size=8.5))
    objs.append(T(inner * 0.5, 15.5, inner * 0.5, 5, '打印日期：[Date] [Time]', size=8.5, halign='right'))
    r.add('ReportTitle', 21.5, objs)
    cols = [('序号', '[Line]', 0.6, 'center')] + cols
    head, body = table(cols, inner, ds, row_h=6, head_h=7, size=8.5)
    r.add('ColumnHeader', 7, head)
    r.add('MasterData', 6, body, dataset=ds, stretch=True)
    if any(len(c) > 4 and c[4] for c in cols):
        r.add('ReportSummary', 7, sum_row(cols, inner, ds, h=6.5, size=8.5))
    r.add('PageFooter', 6, [T(0, 1, inner, 5, '第 [Page] 页 / 共 [TotalPages] 页', size=7.5, halign='right')])
    return r


def M(caption, f, w=1.2):
    return (caption, f, w, 'money', True)


def Q(caption, f, w=1.0):
    return (caption, f, w, 'qty', True)


def S(caption, f, w=1.4):
    return (caption, f, w, 'shrink')


GOODS_COLS = [S('商品编号', 'g_sn', 1.4), ('商品名称', 'g_name', 2.4, 'wrap'), S('规格', 'gg_name', 1.0), S('单位', 'dw_name', 0.6)]

# Document lists: (prefix, title, date, party caption, party field, amount fields)
DOC_LISTS = {
    'cgjh': ('采购入库', 'j_jhrq', '供货商', 'ghs_name', [M('应付金额', 'j_yfje'), M('实付金额', 'j_sfje')], 'j_note'),
    'cgth': ('采购退货', 'th_thrq', '供货商', 'ghs_name', [M('应付金额', 'th_yfje'), M('实付金额', 'th_sfje')], 'th_note'),
    'spxs': ('商品销售', 'ls_xsrq', '客户', 'kh_name', [M('应收金额', 'ls_yfje'), M('实收金额', 'ls_sfje')], 'ls_note'),
    'xsth': ('顾客退货', 'th_xsrq', '客户', 'kh_name', [M('应退金额', 'th_yfje'), M('实退金额', 'th_sfje')], 'th_note'),
    'scrk': ('生产入库', 'sc_rq', '生产部门', 'de_name', [M('生产成本', 'sc_yfje')], 'sc_note'),
    'sctk': ('生产退库', 'sc_rq', '生产部门', 'de_name', [M('生产成本', 'sc_yfje')], 'sc_note'),
    'bmly': ('部门领用', 'ly_rq', '领用部门', 'de_name', [M('金额', 'ly_zje')], 'ly_note'),
    'bmth': ('部门退回', 'ly_rq', '退回部门', 'de_name', [M('金额', 'ly_zje')], 'ly_note'),
    'kcpd': ('库存盘点', 'pd_rq', '仓库', 'ck_name', [Q('盘点数量', 'pd_sl'), Q('账面数量', 'kc_sl')], 'pd_note'),
    'kcdb': ('库存调拨', 'db_dbrq', '调出仓库', 'dcck', [], 'db_note'),
    'bsby': ('报损报溢', 'rq', '仓库', 'ck_name', [], 'dnote'),
    'cpjg': ('产品加工', 'jg_scrq', '生产部门', 'de_name', [], 'jg_note'),
    'plan': ('生产计划', 'jg_rq', '订单号', 'jg_ddh', [], 'jg_note'),
}


def doc_list(prefix, kind):
    caption, date, party_caption, party, amounts, note = DOC_LISTS[prefix]
    ds = prefix + kind
    title = {'dsh': caption + '待审核单据', 'djb': '[bTitle]' if prefix in ('cgjh', 'spxs', 'bsby') else caption + '单据表'}[kind]
    cols = [S('单据编号', 'gl_djh', 1.6), S('日期', date, 1.3), S(party_caption, party, 1.8)] + amounts + \
           [S('经办人', 'u_name', 0.9), S('操作员', 'a_name', 0.9), S('备注', note, 1.6)]
    return list_report(title, ds, cols, dates=kind == 'djb')


def goods_list(title, ds, qty, amount=None, extra=(), landscape=False):
    cols = list(GOODS_COLS) + list(extra) + [Q('数量', qty)] + ([M('金额', amount)] if amount else [])
    return list_report(title, ds, cols, landscape)


def lists():
    d = {}
    for prefix in DOC_LISTS:
        d[prefix + 'dsh.fr3'] = doc_list(prefix, 'dsh')
        d[prefix + 'djb.fr3'] = doc_list(prefix, 'djb')
    amounts = {'cgjh': ('jh_sl', 'jh_zje'), 'cgth': ('th_sl', 'th_zje'), 'spxs': ('ls_sl', 'ls_zje'), 'xsth': ('th_sl', 'th_zje'),
               'scrk': ('sc_sl', 'sc_zje'), 'sctk': ('sc_sl', 'sc_zje'), 'bmly': ('ly_sl', 'ly_zje'), 'bmth': ('ly_sl', 'ly_zje'),
               'kcdb': ('db_sl', 'db_zje'), 'bsby': ('sl', 'zje'), 'kcpd': ('pd_sl', 'pd_zje')}
    for prefix, (qty, amount) in amounts.items():
        caption = DOC_LISTS[prefix][0]
        d[prefix + 'hzb.fr3'] = goods_list(caption + '汇总表', prefix + 'hzb', qty, amount)
        d[prefix + 'mxb.fr3'] = goods_list(caption + '明细表', prefix + 'mxb', qty, amount, [S('单据编号', 'gl_djh', 1.5), S('日期', 'gl_rq', 1.1)], True)
    d['kcpdmxb.fr3'] = goods_list('库存盘点明细表', 'kcpdmxb', 'pd_sl', 'pd_zje', [S('单据编号', 'gl_djh', 1.5), Q('账面数量', 'kc_sl')], True)
    d['bmlyzhb.fr3'] = goods_list('部门领用综合表', 'bmlyzhb', 'ly_sl', 'ly_zje', [S('部门', 'de_name', 1.2)], True)
    d['bmlyhzbbm.fr3'] = list_report('部门领用按部门汇总表', 'bmlyhzbbm', [S('部门', 'de_name', 2), Q('数量', 'ly_sl'), M('金额', 'ly_zje')])
    for name, title in (('rktjb', '入库统计表'), ('thtjb', '退货统计表'), ('cktjb', '出库统计表'), ('tktjb', '退库统计表')):
        d[name + '.fr3'] = goods_list(title, name, 'sl', 'zje')
    for name, title, party in (('shdzd', '收货对账单', '供货商'), ('fhdzd', '发货对账单', '客户')):
        d[name + '.fr3'] = list_report(title, name, [S('单据编号', 'gl_djh', 1.6), S('日期', 'gl_rq', 1.2), S(party, 'ghs_name', 1.8)] +
                                       GOODS_COLS[1:2] + [Q('数量', 'gl_sl'), M('金额', 'gl_zje')], True)
    for name, title in (('jxcmxb', '进销存明细表'), ('jxchzb', '进销存汇总表')):
        d[name + '.fr3'] = list_report(title, name, GOODS_COLS + [Q('期初数量', 'qcsl'), Q('入库数量', 'rksl'), Q('出库数量', 'cksl'),
                                                                  Q('结存数量', 'jcsl'), M('结存金额', 'jcje')], True)
    for name, title in (('fhcbdjb', '[title]'), ('fhcbhzb', '发货成本汇总表'), ('xsmldjb', '销售毛利单据表'), ('xsmlhzb', '销售毛利汇总表'),
                        ('ywyxsdjb', '业务员销售单据表'), ('ywyxshzb', '业务员销售汇总表'), ('ywyxsmxb', '业务员销售明细表'), ('ywyxstc', '业务员销售提成表')):
        d[name + '.fr3'] = list_report(title, name, GOODS_COLS + [Q('数量', 'sl'), M('金额', 'zje'), M('成本', 'zcb'), M('毛利', 'ml')], True)
    for name, title, party, pfield in (('yskdjb', '应收款登记表', '客户名称', 'kh_name'), ('ysksk', '收款登记表', '客户名称', 'kh_name'),
                                       ('yfkdjb', '应付款登记表', '供货商名称', 'ghs_name'), ('fkdjb', '付款登记表', '供货商名称', 'ghs_name'),
                                       ('yskmxb', '应收款明细表', '客户名称', 'kh_name'), ('yfkmxb', '应付款明细表', '供货商名称', 'ghs_name')):
        d[name + '.fr3'] = list_report(title, name, [S('发生日期', 'k_rq', 1.2), S('单据编号', 'gl_djh', 1.6), S(party, pfield, 2),
                                                     M('应收应付', 'k_yfje'), M('实收实付', 'k_sfje'), S('经办人', 'u_name', 0.9),
                                                     S('操作员', 'a_name', 0.9), S('备注', 'k_note', 1.5)])
    for name, title, party, pfield in (('yskhzb', '应收款汇总表', '客户名称', 'kh_name'), ('yfkhzb', '应付款汇总表', '供货商名称', 'ghs_name')):
        d[name + '.fr3'] = list_report(title, name, [S('编号', pfield.replace('name', 'sn'), 1.2), S(party, pfield, 2.4),
                                                     M('应收应付', 'k_yfje'), M('实收实付', 'k_sfje'), M('余额', 'k_ljje')])
    d['kccx.fr3'] = list_report('库存查询表（[ckName]）', 'kccx', GOODS_COLS + [Q('库存数量', 'kcsl'), Q('销售数量', 'xssl'), ('成本价', 'cbjj', 1, 'price'),
                                                                          ('售价', 'g_sj', 1, 'price'), M('库存金额', 'kczje')], True, dates=False)
    for name in ('sjtxkc', 'kcbjb'):
        d[name + '.fr3'] = list_report('库存报警表（[ckName]）', name, GOODS_COLS + [S('颜色', 'color_name', 0.8), Q('库存', 'kc'),
                                                                                 ('最低库存', 'g_zdkc', 1, 'qty')], dates=False)
    for name, title in (('spxx', '商品信息表'), ):
        d[name + '.fr3'] = list_report(title, DS, GOODS_COLS + [S('条码', 'g_sptm', 1.4), ('进价', 'g_scjj', 1, 'price'), ('售价', 'g_sj', 1, 'price')], dates=False)
    for name, title, sn, nm in (('ghsxx', '供货商信息表', 'ghs_sn', 'ghs_name'), ('khxx', '客户信息表', 'kh_sn', 'kh_name'),
                                ('ckxxb', '仓库信息表', 'ck_sn', 'ck_name'), ('ygxxb', '员工信息表', 'u_sn', 'u_name')):
        pre = sn.split('_')[0]
        d[name + '.fr3'] = list_report(title, DS, [S('编号', sn, 1.1), S('名称', nm, 2.4), S('联系人', pre + '_lxr', 1), S('电话', pre + '_tele', 1.4),
                                                   S('地址', pre + '_address', 2.6)], dates=False)
    for name, title in (('cpjghzb', '产品加工汇总表'), ('cpjgplhzb', '配料信息汇总表'), ('cpjgpldjb', '配料信息明细表'), ('cpjgcpb', '部门加工产品表'),
                        ('cpjgclb', '部门加工材料表'), ('cpjgscb', '部门加工生产表'), ('cpjggzmxb', '计件工资明细表'), ('cpjggzhzb', '计件工资汇总表'),
                        ('planhzb', '生产计划汇总表'), ('planplhzb', '生产计划配料汇总表'), ('planpldjb', '生产计划配料明细表')):
        d[name + '.fr3'] = goods_list(title, name, 'jg_sl', 'jg_zcb')
    for name, title in (('ysyfskd', '客户收款单'), ('ysyffkd', '供货商付款单'), ('ysyfysk', '客 户 欠 款 单'), ('ysyfyfk', '欠 款 单')):
        d[name + '.fr3'] = voucher(title)
    d['txm.fr3'] = labels()
    d['goodsprice.fr3'] = price_tags()
    return d


def voucher(title):
    r = Report(241, 140)
    inner = r.inner
    ds = 'ysyfkd'
    rows = [[('单号', field('gl_djh', ds), 1), ('日期', field('k_rq', ds), 1)],
            [('单位', '[%s."kh_name"][%s."ghs_name"]' % (ds, ds), 1), ('本单位', '[comName]', 1)],
            [('本次金额', field('k_yfje', ds), 1, MONEY), ('累计金额', '[ysyfje]', 1, MONEY)],
            [('金额（大写）', '[yf]', 1)], [('备注', field('k_note', ds), 1)],
            [('经办人', field('u_name', ds), 1), ('审核', field('k_checker', ds), 1)]]
    objs = [T(0, 0, inner, 8, '[comName]', size=14, bold=True, halign='center'), T(0, 8, inner, 8, title, size=13, bold=True, halign='center')]
    y = 20
    for row in rows:
        objs += label_row(row, inner, y, h=7, size=10)
        objs.append(L(0, y + 7, inner, 0, pen=0.15))
        y += 7
    r.add('ReportTitle', y + 2, objs)
    return r


def labels():
    r = Report(210, 297, (6, 8, 6, 8))
    w = r.inner / 3
    r.add('MasterData', 36, [Obj('rect', 1, 1, w - 2, 34, pen=0.2),
                             T(2, 2, w - 4, 6, field('g_name'), size=9, bold=True, halign='center', shrink=True),
                             Obj('barcode', 4, 8.5, w - 8, 17, field('tm_code'), size=8, type='auto'),
                             T(2, 27, (w - 4) / 2, 6, '单位：' + field('dw_name'), size=8, shrink=True),
                             T(2 + (w - 4) / 2, 27, (w - 4) / 2, 6, '￥' + field('g_sj'), size=10, bold=True, halign='right', format='0.00')],
          dataset=DS, columns=3)
    return r


def price_tags():
    r = Report(210, 297, (8, 8, 8, 8))
    w = r.inner / 2
    items = [('品名', 'g_name'), ('货号', 'g_sn'), ('规格', 'gg_name'), ('单位', 'dw_name'), ('产地', 'g_sccs')]
    objs = [Obj('rect', 1, 1, w - 2, 58, pen=0.4), T(2, 2, w - 4, 8, '[%s."company"] 标价签' % DS, size=12, bold=True, halign='center'),
            L(2, 10.5, w - 4, 0, pen=0.2)]
    y = 12
    for caption, f in items:
        objs.append(T(3, y, w - 6, 6, '%s：%s' % (caption, field(f)), size=9.5, shrink=True))
        y += 6.5
    objs.append(T(3, y + 1, w - 6, 12, '单价：￥' + field('g_sj'), size=18, bold=True, halign='center', format='0.00'))
    r.add('MasterData', 62, objs, dataset=DS, columns=2)
    return r


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'report')
    os.makedirs(out, exist_ok=True)
    templates = {}
    templates.update(documents())
    templates.update(lists())
    for name, report in sorted(templates.items()):
        with open(os.path.join(out, name), 'w', encoding='utf-8') as f:
            f.write(report.xml())
    print('%d templates written to %s' % (len(templates), out))


if __name__ == '__main__':
    main()
