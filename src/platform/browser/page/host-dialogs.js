// The program's message boxes and questions, as the page's own dialogs.
'use strict';

(function (page) {
  const icons = { 16: 'critical', 32: 'question', 48: 'exclamation', 64: 'information' };

  function openDialog(title, build, onClose) {
    const dialog = document.createElement('dialog');
    dialog.className = 'kd-dialog';
    // The style sizes the box by the lessons' scale.
    dialog.style.setProperty('--kd-box-scale', String(page.lessonScale ? page.lessonScale() : 1));
    const head = document.createElement('div');
    head.className = 'kd-dialog-title';
    head.textContent = title;
    const body = document.createElement('form');
    body.method = 'dialog';
    body.className = 'kd-dialog-body';
    dialog.append(head, body);
    // A reader names the box by its title.
    if (title) dialog.setAttribute('aria-label', title);
    build(body, dialog);
    dialog.addEventListener('close', () => {
      dialog.remove();
      onClose(dialog.returnValue);
    });
    document.body.appendChild(dialog);
    dialog.showModal();
    return dialog;
  }

  function dialogButton(text, value, isDefault) {
    const b = document.createElement('button');
    b.value = value;
    b.textContent = text;
    if (isDefault) b.autofocus = true;
    return b;
  }

  Object.assign(page.host, {
    message(id, text, flags, title) {
      const yesNo = (flags & 7) === 4;
      openDialog(title, (body, dialog) => {
        const row = document.createElement('div');
        row.className = 'kd-dialog-message';
        const icon = icons[flags & 0x70];
        if (icon) {
          const i = document.createElement('div');
          i.className = 'kd-icon kd-icon-' + icon;
          i.setAttribute('aria-hidden', 'true');
          row.appendChild(i);
        }
        const p = document.createElement('p');
        p.textContent = text;
        row.appendChild(p);
        // An alert: a reader reads its message at once, and names a box
        // without a title by it.
        dialog.setAttribute('role', 'alertdialog');
        p.id = 'kd-message-' + id;
        dialog.setAttribute('aria-describedby', p.id);
        if (!title) dialog.setAttribute('aria-label', text);
        const buttons = document.createElement('div');
        buttons.className = 'kd-dialog-buttons';
        if (yesNo) buttons.append(dialogButton('Ja', 'yes', true), dialogButton('Nee', 'no', false));
        else buttons.append(dialogButton('OK', 'ok', true));
        body.append(row, buttons);
        // Escape on a Yes/No box is No, on an OK box OK.
        dialog.addEventListener('cancel', () => (dialog.returnValue = yesNo ? 'no' : 'ok'));
      }, (value) => page.answer(id, !yesNo ? 1 : value === 'yes' ? 6 : 7));
    },
    ask(id, prompt, title, defaultAnswer) {
      let input = null;
      openDialog(title, (body, dialog) => {
        const label = document.createElement('label');
        label.className = 'kd-dialog-prompt';
        label.textContent = prompt;
        input = document.createElement('input');
        input.type = 'text';
        input.value = defaultAnswer;
        input.autofocus = true;
        input.autocomplete = 'off';
        label.appendChild(input);
        const buttons = document.createElement('div');
        buttons.className = 'kd-dialog-buttons';
        buttons.append(dialogButton('OK', 'ok', false), dialogButton('Annuleren', 'cancel', false));
        body.append(label, buttons);
        dialog.addEventListener('cancel', () => (dialog.returnValue = 'cancel'));
        // Enter in the box is OK.
        body.addEventListener('submit', (e) => {
          if (!e.submitter) dialog.returnValue = 'ok';
        });
        setTimeout(() => input.select(), 0);
      }, (value) => page.answer(id, 0, value === 'ok' ? input.value : ''));
    },
  });

})(window.kdPage = window.kdPage || {});
